/*
 * Makes the Explosive marker component known to the engine's type registry.
 */
#include "game/drones/Explosive.h"

#include "engine/core/TypeRegistry.h"

namespace game {

ENGINE_REGISTER_TYPE(Explosive);

}  // namespace game
