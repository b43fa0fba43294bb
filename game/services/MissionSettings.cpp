/*
 * Registers MissionSettings with the engine's type registry; defaults are in its header.
 */
#include "game/services/MissionSettings.h"

#include "engine/core/TypeRegistry.h"

namespace game {

ENGINE_REGISTER_TYPE(MissionSettings);

}  // namespace game
