/*
 * Makes the DroneSpawnerSettings asset type known to the engine's type registry.
 */
#include "game/drones/DroneSpawnerSettings.h"

#include "engine/core/TypeRegistry.h"

namespace game {

ENGINE_REGISTER_TYPE(DroneSpawnerSettings);

}  // namespace game
