#include "game/core/MissionSceneBehaviour.h"

#include <memory>

#include "engine/core/TypeRegistry.h"
#include "game/core/IDroneSpawnerService.h"
#include "game/core/IInputWrapperService.h"
#include "game/drones/DroneSpawnerService.h"
#include "game/drones/InputWrapperService.h"

// The enemy spawner joins once its service is in the tree.
#if __has_include("game/enemies/EnemySpawnerService.h")
#include "game/core/IEnemySpawnerService.h"
#include "game/enemies/EnemySpawnerService.h"
#define SORTIE_HAS_ENEMY_SPAWNER 1
#endif

namespace game {

ENGINE_REGISTER_TYPE(MissionSceneBehaviour);

void MissionSceneBehaviour::RegisterGameServices() {
    RegisterService<IInputWrapperService>(std::make_unique<InputWrapperService>());
    RegisterService<IDroneSpawnerService>(std::make_unique<DroneSpawnerService>());
#ifdef SORTIE_HAS_ENEMY_SPAWNER
    RegisterService<IEnemySpawnerService>(std::make_unique<EnemySpawnerService>());
#endif
}

}  // namespace game
