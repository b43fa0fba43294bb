/*
 * Registers DroneStaticData with the engine's type registry; the fields are in its header.
 */
#include "game/services/DroneStaticData.h"

#include "engine/core/TypeRegistry.h"

namespace game {

ENGINE_REGISTER_TYPE(DroneStaticData);

}  // namespace game
