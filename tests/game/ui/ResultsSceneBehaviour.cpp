/*
 * Registers the services of the window tests' mission scene: a drone spawner whose scout counts
 * added drones, and an enemy spawner that stands in.
 */
#include "tests/game/ui/ResultsSceneBehaviour.h"

#include <memory>

#include "tests/game/support/StandInEnemySpawnerService.h"
#include "tests/support/TestTypes.h"

namespace game::testing {

SORTIE_TEST_TYPE(ResultsSceneBehaviour);

void ResultsSceneBehaviour::RegisterGameServices() {
    RegisterService<IDroneSpawnerService>(std::make_unique<CountingDroneSpawnerService>());
    RegisterService<IEnemySpawnerService>(std::make_unique<StandInEnemySpawnerService>());
}

}  // namespace game::testing
