/*
 * Registers DroneSetupSettings with the engine's type registry; defaults are in its header.
 */
#include "game/services/DroneSetupSettings.h"

#include "engine/core/TypeRegistry.h"

namespace game {

ENGINE_REGISTER_TYPE(DroneSetupSettings);

}  // namespace game
