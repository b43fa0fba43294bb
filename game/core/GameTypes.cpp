/*
 * Runs the framework's type registration and then that of each game module, once, however often
 * and from whichever thread it is called.
 */
#include "game/core/GameTypes.h"

#include <mutex>

#include "framework/sdk/FrameworkTypes.h"
#include "game/core/CoreTypes.h"
#include "game/drones/DronesTypes.h"
#include "game/enemies/EnemiesTypes.h"
#include "game/services/ServicesTypes.h"
#include "game/training/TrainingTypes.h"
#include "game/ui/UiTypes.h"

namespace game {

void RegisterGameTypes() {
    static std::once_flag once;
    // Concurrent callers wait here until the first has finished, so none returns with the types
    // half registered.
    std::call_once(once, [] {
        ::norix::RegisterFrameworkTypes();
        RegisterCoreTypes();
        RegisterDronesTypes();
        RegisterEnemiesTypes();
        RegisterServicesTypes();
        RegisterTrainingTypes();
        RegisterUiTypes();
    });
}

}  // namespace game
