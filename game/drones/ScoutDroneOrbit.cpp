/*
 * Looks up the current world's orbit object; null without a world, so callers must check.
 */
#include "game/drones/ScoutDroneOrbit.h"

#include "engine/core/World.h"

namespace game {

const ScoutDroneOrbit* ScoutDroneOrbit::Find() {
    if (!engine::World::HasCurrent()) {
        return nullptr;
    }
    return engine::World::Current().FindObjectOfType<ScoutDroneOrbit>();
}

}  // namespace game
