#include "tests/game/support/StandInMissionSceneBehaviour.h"

#include <memory>

#include "engine/core/TypeRegistry.h"
#include "tests/game/support/StandInDroneSpawnerService.h"
#include "tests/game/support/StandInEnemySpawnerService.h"

namespace game::testing {

ENGINE_REGISTER_TYPE(StandInMissionSceneBehaviour);

void StandInMissionSceneBehaviour::RegisterGameServices() {
    // Registered under the interface, which is the type that game code looks the service up by.
    RegisterService<IDroneSpawnerService>(std::make_unique<StandInDroneSpawnerService>());
    RegisterService<IEnemySpawnerService>(std::make_unique<StandInEnemySpawnerService>());
}

}  // namespace game::testing
