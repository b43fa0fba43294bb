/*
 * Binds three mission scene interfaces to the classes that implement them, handing over ownership
 * of each new service.
 */
#include "game/core/MissionSceneBehaviour.h"

#include <memory>

#include "game/core/IDroneSpawnerService.h"
#include "game/core/IEnemySpawnerService.h"
#include "game/core/IInputWrapperService.h"
#include "game/drones/DroneSpawnerService.h"
#include "game/drones/InputWrapperService.h"
#include "game/enemies/EnemySpawnerService.h"

namespace game {

// MissionState looks up both spawners by interface after the load, so they must be registered
// under the interface types.
void MissionSceneBehaviour::RegisterGameServices() {
    RegisterService<IInputWrapperService>(std::make_unique<InputWrapperService>());
    RegisterService<IDroneSpawnerService>(std::make_unique<DroneSpawnerService>());
    RegisterService<IEnemySpawnerService>(std::make_unique<EnemySpawnerService>());
}

}  // namespace game
