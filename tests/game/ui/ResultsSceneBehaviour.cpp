#include "tests/game/ui/ResultsSceneBehaviour.h"

#include <memory>

#include "engine/core/TypeRegistry.h"
#include "tests/game/support/StandInEnemySpawnerService.h"

namespace game::testing {

ENGINE_REGISTER_TYPE(ResultsSceneBehaviour);

void ResultsSceneBehaviour::RegisterGameServices() {
    RegisterService<IDroneSpawnerService>(std::make_unique<CountingDroneSpawnerService>());
    RegisterService<IEnemySpawnerService>(std::make_unique<StandInEnemySpawnerService>());
}

}  // namespace game::testing
