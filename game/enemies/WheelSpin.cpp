/*
 * Turns wheels from one running total of signed distance instead of adding up angles wheel by
 * wheel. Update measures the move along the vehicle's forward axis and adds it to the total; Turn
 * derives each wheel's angle from that total, its radius and its rest rotation. FindWheels must
 * record the rest rotation before Turn first changes it.
 */
#include "game/enemies/WheelSpin.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/core/ModelParts.h"

namespace game {

float WheelSpin::SpinRate(float groundSpeed, float radius) {
    // At 10 m/s a wheel of 0.5 m turns at 20 radians per second; a radius of zero or less gives 0
    // instead of a division by zero.
    return radius > 0.0f ? groundSpeed / radius : 0.0f;
}

bool WheelSpin::Known(const engine::Transform* part) const {
    for (const Wheel& wheel : _wheels) {
        if (wheel.transform.Get() == part) {
            return true;
        }
    }
    return false;
}

void WheelSpin::FindWheels(const char* prefix) {
    for (engine::Transform* part : FindModelParts(GetTransform(), prefix)) {
        // A known wheel has already been turned, so reading it again would take a rolled angle for
        // its rest.
        if (Known(part)) {
            continue;
        }
        Wheel wheel;
        wheel.transform = part;
        wheel.rest = part->GetLocalRotation();
        wheel.radius = ModelPartRadius(*part, wheel.radius);
        _wheels.push_back(wheel);
        // Turned at once, so a wheel found late matches the distance already rolled even if the
        // vehicle is standing.
        Turn(wheel);
    }
}

void WheelSpin::Turn(const Wheel& wheel) const {
    engine::Transform* transform = wheel.transform.Get();
    if (transform == nullptr) {
        return;
    }
    // Rolling forward turns a wheel's top towards +z: positive about its x axis.
    const auto angle =
        static_cast<float>(std::fmod(_distance / wheel.radius, glm::two_pi<double>()));
    // Built from the rest rotation each time, so rounding errors don't pile up. One metre on a 0.5
    // m wheel is 2 radians.
    transform->SetLocalRotation(wheel.rest * glm::angleAxis(angle, glm::vec3(1.0f, 0.0f, 0.0f)));
}

void WheelSpin::Start() {
    _levels.Watch(GetGameObject().GetComponentInChildren<engine::LodGroup>(true));
    FindWheels("Wheel_");
    FindWheels("TrackWheel_");
    _lastPosition = GetTransform().GetPosition();
}

void WheelSpin::Update() {
    if (_levels.NewLevelShown()) {
        FindWheels("Wheel_");
        FindWheels("TrackWheel_");
    }
    const engine::Transform& own = GetTransform();
    const glm::vec3 position = own.GetPosition();
    const float along = glm::dot(position - _lastPosition, own.GetRotation() * glm::vec3(0, 0, 1));
    _lastPosition = position;
    const float dt = engine::Time::DeltaTime();
    _groundSpeed = dt > 0.0f ? along / dt : 0.0f;
    // At a frame of 0.02 s the default limit is a move of 0.8 m. The last position has already
    // advanced, so the jump never enters the distance later.
    if (dt <= 0.0f || std::abs(_groundSpeed) > _maxSpeed) {
        _groundSpeed = 0.0f;  // placed, not driven
        return;
    }
    if (along == 0.0f) {
        return;
    }
    _distance += along;
    for (const Wheel& wheel : _wheels) {
        Turn(wheel);
    }
}

}  // namespace game
