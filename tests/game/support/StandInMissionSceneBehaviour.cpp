#include "tests/game/support/StandInMissionSceneBehaviour.h"

#include <memory>

#include "tests/game/support/StandInDroneSpawnerService.h"
#include "tests/game/support/StandInEnemySpawnerService.h"
#include "tests/support/TestTypes.h"

namespace game::testing {

SORTIE_TEST_TYPE(StandInMissionSceneBehaviour);

void StandInMissionSceneBehaviour::RegisterGameServices() {
    // Registered under the interface, which is the type that game code looks the service up by.
    RegisterService<IDroneSpawnerService>(std::make_unique<StandInDroneSpawnerService>());
    RegisterService<IEnemySpawnerService>(std::make_unique<StandInEnemySpawnerService>());
}

}  // namespace game::testing
