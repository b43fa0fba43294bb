/*
 * Registers StrikeDroneSpawnPoint with the engine's type registry.
 */
#include "game/drones/StrikeDroneSpawnPoint.h"

#include "engine/core/TypeRegistry.h"

namespace game {

ENGINE_REGISTER_TYPE(StrikeDroneSpawnPoint);

}  // namespace game
