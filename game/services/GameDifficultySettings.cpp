/*
 * Registers GameDifficultySettings with the engine's type registry; defaults are in its header.
 */
#include "game/services/GameDifficultySettings.h"

#include "engine/core/TypeRegistry.h"

namespace game {

ENGINE_REGISTER_TYPE(GameDifficultySettings);

}  // namespace game
