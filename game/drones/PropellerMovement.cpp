/*
 * Construct hands over the drone and its body, which SpinAngle reads to work out one angle for the
 * frame. Update applies that angle to each blade with a sign of its own, while a trigger contact
 * produces sparks and is passed on to the drone. The two stop flags end the spinning.
 */
#include "game/drones/PropellerMovement.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/core/ModelParts.h"
#include "game/drones/EffectSpawn.h"
#include "game/drones/StrikeDrone.h"

namespace game {

void PropellerMovement::Construct(StrikeDrone& drone, engine::Rigidbody& rigidbody) {
    _drone = &drone;
    _rigidbody = &rigidbody;
    // A repeated call refreshes the drone and body but must not append the same named blades
    // again.
    if (_namedFound) {
        return;
    }
    _namedFound = true;
    for (const std::string& name : _propellerNames) {
        const auto found = FindModelParts(drone.GetTransform(), name, true);
        if (!found.empty()) {
            _propellers.emplace_back(found.front());
        }
    }
}

float PropellerMovement::SpinAngle() const {
    const engine::Rigidbody* body = _rigidbody.Get();
    const float speed = body != nullptr ? glm::length(body->GetVelocity()) : 0.0f;
    const float throttle = _drone != nullptr ? std::abs(_drone->Throttle()) : 0.0f;
    // With the default multipliers, 20 m/s gives 5 + 20 * 0.5 = 15 degrees per frame.
    return _rotationSpeed + speed * _velocityMultiplier + throttle * _throttleMultiplier;
}

void PropellerMovement::Update() {
    if (_isDestroyed || _isDischarged) {
        return;
    }
    const float angle = SpinAngle();
    float sign = 1.0f;
    for (std::size_t i = 0; i < _propellers.size(); ++i) {
        // Neighbouring blades turn against each other: +, -, -, +, repeating every four.
        if (i % 2 == 1) {
            sign = -sign;
        }
        // The sign was already flipped above, so a missing blade does not change the direction of
        // those after it.
        engine::Transform* blade = _propellers[i].Get();
        if (blade == nullptr) {
            continue;
        }
        const glm::quat turn = glm::angleAxis(glm::radians(angle * sign), glm::vec3(0, 1, 0));
        blade->SetLocalRotation(blade->GetLocalRotation() * turn);
    }
}

void PropellerMovement::OnTriggerEnter(engine::Collider& other) {
    if (_isDestroyed || _drone == nullptr) {
        return;
    }
    // Sparks fly off the blade nearest to what it struck.
    const glm::vec3 struck = other.GetTransform().GetPosition();
    // Starts from this object's own position, which remains the place for the sparks if no blade
    // is closer.
    glm::vec3 at = GetTransform().GetPosition();
    float nearest = glm::length(at - struck);
    for (const engine::Ref<engine::Transform>& ref : _propellers) {
        if (const engine::Transform* blade = ref.Get()) {
            const float d = glm::length(blade->GetPosition() - struck);
            if (d < nearest) {
                nearest = d;
                at = blade->GetPosition();
            }
        }
    }
    SpawnEffect(_sparks, at);
    _drone->PropellerDestroyed();
}

}  // namespace game
