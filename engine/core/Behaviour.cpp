/*
 * Switches a behaviour on and off and ties its routines to its life.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

void Behaviour::SetEnabled(bool enabled) {
    // The world hears only of real changes.
    if (_enabled == enabled) {
        return;
    }
    _enabled = enabled;
    if (HasGameObject()) {
        World::Current().OnEnabledChanged(*this);
    }
}

bool Behaviour::IsActiveAndEnabled() const {
    // The order matters: GetGameObject dereferences a pointer that HasGameObject checks.
    return _enabled && HasGameObject() && GetGameObject().ActiveInHierarchy();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    return World::Current().Routines().Start(std::move(routine), Life());
}

}  // namespace engine
