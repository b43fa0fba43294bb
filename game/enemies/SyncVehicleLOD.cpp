/*
 * Copies level 0's local rotation and position onto levels 1 and 2, but only when the pose has
 * moved past a small tolerance since the last copy. OnEnable records the pose that the first
 * Update compares against.
 */
#include "game/enemies/SyncVehicleLOD.h"

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"

namespace game {

void SyncVehicleLOD::OnEnable() {
    // Kept from the first enable, so a pose changed while disabled still counts as a change
    // afterwards.
    if (_remembered) {
        return;
    }
    if (const engine::GameObject* lod0 = _lod0.Get()) {
        _lastRotation = lod0->GetTransform().GetLocalRotation();
        _lastPosition = lod0->GetTransform().GetLocalPosition();
        _remembered = true;
    }
}

void SyncVehicleLOD::Update() {
    const engine::GameObject* lod0 = _lod0.Get();
    if (lod0 == nullptr) {
        return;
    }
    const glm::quat rotation = lod0->GetTransform().GetLocalRotation();
    const glm::vec3 position = lod0->GetTransform().GetLocalPosition();
    const glm::vec3 moved = position - _lastPosition;
    // The tolerance is about 0.16 degrees or 0.00001 units. The stored pose advances only on a
    // copy, so slow drift adds up until it is passed on.
    if (glm::dot(rotation, _lastRotation) > 0.999999f && glm::dot(moved, moved) < 1e-10f) {
        return;
    }
    _lastRotation = rotation;
    _lastPosition = position;
    for (const engine::Ref<engine::GameObject>* lod : {&_lod1, &_lod2}) {
        if (engine::GameObject* object = lod->Get()) {
            object->GetTransform().SetLocalRotation(rotation);
            object->GetTransform().SetLocalPosition(position);
        }
    }
}

}  // namespace game
