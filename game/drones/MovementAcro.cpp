#include "game/drones/MovementAcro.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "game/core/Constants.h"
#include "game/core/SetupRates.h"

namespace game {

namespace {

constexpr float kGimbalTrigger = 25.0f;  // degrees of body pitch
constexpr float kGimbalTilt = 30.0f;     // degrees about the accelerometer's right axis

}  // namespace

// _maxSpeed reads _staticData, which the class declares earlier and so initialises first; keep
// that order. The division turns km/h into m/s.
MovementAcro::MovementAcro(engine::Rigidbody& rigidbody, engine::Transform& accelerometer)
    : _input(GetService<IInputWrapperService>()),
      _staticData(FindStaticData()),
      _rigidbody(&rigidbody),
      _maxSpeed(_staticData->MaxSpeed / Constants::MpsToKph),
      _accelerometer(&accelerometer) {}

void MovementAcro::PhysicsStep() {
    engine::Rigidbody* body = _rigidbody.Get();
    engine::Transform* accelerometer = _accelerometer.Get();
    if (body == nullptr || accelerometer == nullptr || _input == nullptr ||
        _droneSetup == nullptr) {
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
    const glm::vec3 up = accelerometer->Up();
    // A leaning accelerometer adds up to half a unit of thrust, also at zero throttle.
    const float magnitude = (1.0f - std::abs(up.y)) * 0.5f + _throttleAmount;
    _engineForce = up * magnitude;
    if (glm::dot(_engineForce, _engineForce) > glm::dot(_finalForce, _finalForce)) {
        _finalForce = _engineForce;  // thrust rises without delay
    } else {
        const float t = std::clamp(step * _staticData->ForceTime, 0.0f, 1.0f);
        _finalForce += (_engineForce - _finalForce) * t;
    }
    if (glm::length(body->GetVelocity()) < _maxSpeed) {
        body->AddForce(_finalForce, engine::ForceMode::VelocityChange);
    }
    TiltGimbal(*accelerometer, *body, step);

    const AxisRates rates = RatesOf(_droneSetup->GetSetup());
    if (rates.IsSet()) {
        TurnByRates(*body, rates, yaw, pitch, roll);
        return;
    }
    const glm::vec3 torques = AddTorques(*body, yaw, pitch, roll);
    _yawAmount = torques.x;
    _pitchAmount = torques.y;
    _rollAmount = torques.z;

    FinishStep(*body);
}

void MovementAcro::TurnByRates(engine::Rigidbody& body, const AxisRates& rates, float yaw,
                               float pitch, float roll) {
    // The same axes and signs as the stick torques: nose down, yaw right, right wing down.
    const glm::vec3 degrees{
        rates.Pitch.DegreesPerSecond(pitch * static_cast<float>(_isPitchInversion)),
        rates.Yaw.DegreesPerSecond(yaw), -rates.Roll.DegreesPerSecond(roll)};
    _pitchAmount = degrees.x;
    _yawAmount = degrees.y;
    _rollAmount = -degrees.z;
    // A curve turns faster than a body's default spin limit, on all three axes at once.
    const float fastest =
        glm::radians(rates.Pitch.MaxDegreesPerSecond() + rates.Yaw.MaxDegreesPerSecond() +
                     rates.Roll.MaxDegreesPerSecond());
    if (body.GetMaxAngularVelocity() < fastest) {
        body.SetMaxAngularVelocity(fastest);
    }
    // Set, not pushed: the body turns at the curve's rate this step, and a knock's spin is gone.
    body.SetAngularVelocity(body.GetRotation() * glm::radians(degrees));
}

void MovementAcro::TiltGimbal(engine::Transform& accelerometer, const engine::Rigidbody& body,
                              float step) {
    float bodyPitch = engine::EulerFromQuat(body.GetRotation()).x;
    // A pitch of 350 becomes -10, so both leaning directions can be tested against the same
    // trigger.
    if (bodyPitch > 180.0f) {
        bodyPitch -= 360.0f;
    }
    glm::quat target(1.0f, 0.0f, 0.0f, 0.0f);
    if (bodyPitch > kGimbalTrigger) {
        target = glm::angleAxis(glm::radians(kGimbalTilt), glm::vec3(1.0f, 0.0f, 0.0f));
    } else if (bodyPitch < -kGimbalTrigger) {
        target = glm::angleAxis(glm::radians(-kGimbalTilt), glm::vec3(1.0f, 0.0f, 0.0f));
    }
    // With a step of 0.02 the gimbal covers about 4% of the remaining way, both when tilting and
    // when returning to level.
    accelerometer.SetLocalRotation(Nlerp(accelerometer.GetLocalRotation(), target, 2.0f * step));
}

}  // namespace game
