/*
 * Registers EnemyStaticData with the engine's type registry.
 */
#include "game/enemies/EnemyStaticData.h"

#include "engine/core/TypeRegistry.h"

namespace game {

ENGINE_REGISTER_TYPE(EnemyStaticData);

}  // namespace game
