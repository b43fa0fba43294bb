/*
 * Applies one physics step to the body: throttle along its forward axis, stick torques, a lift
 * equal to its weight, then a pull toward level when the right input is idle. The axes are read
 * once per step, and FinishStep comes last, after the torques have been added. Without a body or a
 * needed service the step does nothing.
 */
#include "game/drones/MovementCasual.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "game/core/Constants.h"

namespace game {

MovementCasual::MovementCasual(engine::Rigidbody& rigidbody)
    : _input(GetService<IInputWrapperService>()),
      _staticData(FindStaticData()),
      _rigidbody(&rigidbody),
      _maxSpeed(_staticData->MaxSpeed / Constants::MpsToKph) {}

void MovementCasual::PhysicsStep() {
    engine::Rigidbody* body = _rigidbody.Get();
    if (body == nullptr || _input == nullptr || _droneSetup == nullptr) {
        return;  // a missing service was reported when the model was made
    }
    const FlightAxes axes = _input->ReadFlightAxes();
    const float throttle = axes.throttle;
    _throttle = throttle;
    const float yaw = axes.yaw;
    const float pitch = axes.pitch;
    const float roll = axes.roll;
    const float step = engine::Time::FixedDeltaTime();

    _throttleAmount = _staticData->ThrottleForce * throttle;
    // The whole velocity counts, climbing and falling included; at the limit the throttle adds no
    // force in either direction.
    if (glm::length(body->GetVelocity()) < _maxSpeed) {
        body->AddRelativeForce(glm::vec3(0.0f, 0.0f, 1.0f) * _throttleAmount);
    }

    const glm::vec3 torques = AddTorques(*body, yaw, pitch, roll);
    _yawAmount = torques.x;
    _pitchAmount = torques.y;
    _rollAmount = torques.z;

    // Cancels gravity exactly while level; tilted, part of it pushes sideways.
    _currentUpForce = body->GetMass() * glm::length(engine::Physics::GetGravity());
    body->AddRelativeForce(glm::vec3(0.0f, 1.0f, 0.0f) * _currentUpForce);

    if (_input->IsRightInputIdle()) {
        const glm::quat rotation = body->GetRotation();
        const float heading = engine::WrapDegrees(engine::EulerFromQuat(rotation).y);
        const glm::quat level = engine::QuatFromEuler({0.0f, heading, 0.0f});
        // The target keeps the heading, so only pitch and roll fade: with a step of 0.02 about 2%
        // of the tilt goes each time, leaving a little over a third after one second.
        body->SetRotation(Nlerp(rotation, level, std::clamp(step, 0.0f, 1.0f)));
    }

    FinishStep(*body);
}

}  // namespace game
