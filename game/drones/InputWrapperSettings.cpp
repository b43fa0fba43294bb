/*
 * Makes the InputWrapperSettings asset type known to the engine's type registry.
 */
#include "game/drones/InputWrapperSettings.h"

#include "engine/core/TypeRegistry.h"

namespace game {

ENGINE_REGISTER_TYPE(InputWrapperSettings);

}  // namespace game
