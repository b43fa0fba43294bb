/*
 * Registers EnemySpawnerSettings with the engine's type registry.
 */
#include "game/enemies/EnemySpawnerSettings.h"

#include "engine/core/TypeRegistry.h"

namespace game {

ENGINE_REGISTER_TYPE(EnemySpawnerSettings);

}  // namespace game
