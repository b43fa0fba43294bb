/*
 * Sets a vehicle's wreck in motion when it breaks. VehicleDestroy passes on the vehicle's
 * velocity, then uses the random service to pick which listed parts fly off and which of the
 * others are shown. Both it and Awake go through TakeServices, so either may come first.
 */
#include "game/enemies/VehicleDestroyed.h"

#include <glm/geometric.hpp>

#include "engine/physics/Rigidbody.h"
#include "framework/services/IRandomService.h"

namespace game {

void VehicleDestroyed::Awake() {
    TakeServices();
}

// The wreck starts hidden, so its Awake may not have run when the vehicle breaks.
void VehicleDestroyed::TakeServices() {
    if (_taken) {
        return;
    }
    // Set before the lookups, so one that finds nothing is not tried again.
    _taken = true;
    _random = GetService<norix::IRandomService>();
    _rigidbody = GetComponent<engine::Rigidbody>();
}

void VehicleDestroyed::VehicleDestroy(const glm::vec3& velocity) {
    TakeServices();
    // Done before the random service is checked, so the wreck keeps moving even if no parts can be
    // drawn.
    if (_rigidbody != nullptr) {
        _rigidbody->AddForce(velocity, engine::ForceMode::VelocityChange);
    }
    if (_random == nullptr) {
        Error("IRandomService not found");
        return;
    }
    for (const engine::Ref<engine::GameObject>& ref : _randomMovingParts) {
        engine::GameObject* part = ref.Get();
        if (part == nullptr || !_random->GetBoolWithStrictByValue(_movingChance, 1, 100)) {
            continue;
        }
        // Out of the wreck's body, so its colliders move with its own.
        part->GetTransform().SetParent(GetTransform().GetParent(), true);
        // A part that already has a body keeps it and its settings.
        engine::Rigidbody* body = part->GetComponent<engine::Rigidbody>();
        if (body == nullptr) {
            body = &part->AddComponent<engine::Rigidbody>();
        }
        const float x = _random->GetRange(_randomRangeX);
        const float z = _random->GetRange(_randomRangeZ);
        // The fixed upward 1 outweighs the default sideways range. Draws of 0.5 and -0.5 give a
        // length of 1.22 and a direction of (0.41, 0.82, -0.41), so a force of 20 pushes about 16
        // upwards.
        const glm::vec3 launch(x, 1.0f, z);
        const float length = glm::length(launch);
        const glm::vec3 direction = length > 1e-5f ? launch / length : glm::vec3(0.0f);
        body->AddForce(direction * _explosionForce, engine::ForceMode::Impulse);
        body->AddTorque(_random->GetInsideUnitSphere(_explosionForce));
    }
    for (const engine::Ref<engine::GameObject>& ref : _randomDisableParts) {
        engine::GameObject* part = ref.Get();
        if (part == nullptr) {
            continue;
        }
        part->SetActive(_random->GetBoolWithStrictByValue(_disableChance, 1, 100));
    }
}

}  // namespace game
