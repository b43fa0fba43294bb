/*
 * Switches a behaviour on and off through its object's world and starts routines bound to its
 * life.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

void Behaviour::SetEnabled(bool enabled) {
    if (_enabled == enabled) {
        return;
    }
    // Stored before the world is told, so IsActiveAndEnabled already gives the new value inside
    // OnEnabledChanged.
    _enabled = enabled;
    if (HasGameObject()) {
        GetGameObject().GetWorld().OnEnabledChanged(*this);
    }
}

bool Behaviour::IsActiveAndEnabled() const {
    return _enabled && HasGameObject() && GetGameObject().ActiveInHierarchy();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    World& world = HasGameObject() ? GetGameObject().GetWorld() : World::Current();
    return world.Routines().Start(std::move(routine), Life());
}

}  // namespace engine
