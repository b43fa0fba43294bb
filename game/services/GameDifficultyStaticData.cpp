/*
 * Registers GameDifficultyStaticData with the engine's type registry; the fields are in its
 * header.
 */
#include "game/services/GameDifficultyStaticData.h"

#include "engine/core/TypeRegistry.h"

namespace game {

ENGINE_REGISTER_TYPE(GameDifficultyStaticData);

}  // namespace game
