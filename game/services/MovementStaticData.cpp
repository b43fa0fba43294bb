/*
 * Registers MovementStaticData with the engine's type registry; defaults are in its header.
 */
#include "game/services/MovementStaticData.h"

#include "engine/core/TypeRegistry.h"

namespace game {

ENGINE_REGISTER_TYPE(MovementStaticData);

}  // namespace game
