#include "game/drones/MovementSelfLevel.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "game/core/Constants.h"

namespace game {

namespace {

// A throttle stick this close to its centre holds the height: a worn stick or a transmitter's
// trim rarely rests at exactly zero, and the height should not creep away under it.
constexpr float kThrottleCentre = 0.02f;
// Per second: how quickly a height error becomes a climb, and a climb-rate error a lift.
constexpr float kHeightGain = 2.0f;
constexpr float kClimbGain = 5.0f;
// Tilted further than this from upright, the thrust stops growing to keep the lift; upside down
// the motors idle, as a pilot cuts the throttle through a flip.
constexpr float kMinLiftShare = 0.3f;
constexpr float kMaxThrustInG = 3.0f;

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

}  // namespace

MovementSelfLevel::MovementSelfLevel(engine::Rigidbody& rigidbody)
    : _input(GetService<IInputWrapperService>()),
      _staticData(FindStaticData()),
      _rigidbody(&rigidbody),
      _maxSpeed(_staticData->MaxSpeed / Constants::MpsToKph) {
    // A flip turns faster than a body's default spin limit allows.
    const float fastest =
        glm::radians(std::abs(_staticData->FlipSpeed) + std::abs(_staticData->YawSpeed) * 3.0f);
    rigidbody.SetMaxAngularVelocity(std::max(rigidbody.GetMaxAngularVelocity(), fastest));
}

void MovementSelfLevel::PhysicsStep() {
    engine::Rigidbody* body = _rigidbody.Get();
    if (body == nullptr || _input == nullptr || _droneSetup == nullptr) {
        return;  // a missing service was reported when the model was made
    }
    const FlightAxes axes = _input->ReadFlightAxes();
    _throttle = axes.throttle;
    body->AddForce(Thrust(*body, axes.throttle), engine::ForceMode::Force);
    const glm::vec3 spin = BodySpin(*body, axes.yaw, axes.pitch, axes.roll);
    // Set rather than pushed: the body turns exactly as asked, and a knock's spin is gone at the
    // next step, as in the other modes.
    body->SetAngularVelocity(body->GetRotation() * spin);
}

glm::vec3 MovementSelfLevel::BodySpin(const engine::Rigidbody& body, float yaw, float pitch,
                                      float roll) const {
    const MovementStaticData& data = *_staticData;
    const float pitchStick = std::clamp(pitch * static_cast<float>(_isPitchInversion), -1.0f, 1.0f);
    const float rollStick = std::clamp(roll, -1.0f, 1.0f);
    // Positive pitch about the right axis puts the nose down; positive roll turns about the back
    // axis, the right wing down.
    const glm::vec3 stickAxis{pitchStick, 0.0f, -rollStick};
    const float deflection = std::min(glm::length(stickAxis), 1.0f);

    // The tilt asked for, as world up seen from a body leaning that way.
    glm::vec3 wantedUp = kUp;
    if (deflection > 0.0f) {
        const glm::quat lean =
            glm::angleAxis(glm::radians(data.MaxAngle * deflection), glm::normalize(stickAxis));
        wantedUp = glm::conjugate(lean) * kUp;
    }
    const glm::vec3 worldUp = glm::conjugate(body.GetRotation()) * kUp;
    // Turning the body by the cross product's axis brings world up, as the body sees it, toward
    // the wanted one; the speed is proportional to the angle between them.
    glm::vec3 axis = glm::cross(wantedUp, worldUp);
    const float along = std::clamp(glm::dot(wantedUp, worldUp), -1.0f, 1.0f);
    const float error = std::acos(along);
    const float axisLength = glm::length(axis);
    if (axisLength > 1e-6f) {
        axis /= axisLength;
    } else {
        // Level already, or exactly upside down: then over the nose, as good a way as any.
        axis = along < 0.0f ? glm::vec3(1.0f, 0.0f, 0.0f) : glm::vec3(0.0f);
    }
    const glm::vec3 levelling = axis * (error * data.LevelRate);
    const glm::vec3 rate = stickAxis * glm::radians(data.FlipSpeed);

    const float share = std::clamp(RateShare(deflection), 0.0f, 1.0f);
    const glm::vec3 yawSpin = kUp * glm::radians(data.YawSpeed * _droneSetup->YawSensitivity() *
                                                 std::clamp(yaw, -1.0f, 1.0f));
    return levelling * (1.0f - share) + rate * share + yawSpin;
}

glm::vec3 MovementSelfLevel::Thrust(const engine::Rigidbody& body, float throttle) {
    const MovementStaticData& data = *_staticData;
    const float height = body.GetPosition().y;
    const glm::vec3 velocity = body.GetVelocity();

    float wantedClimb = 0.0f;
    if (std::abs(throttle) > kThrottleCentre || !_holdingHeight) {
        _holdHeight = height;
        _holdingHeight = std::abs(throttle) <= kThrottleCentre;
        wantedClimb = std::clamp(throttle, -1.0f, 1.0f) * data.ClimbRate;
    } else {
        wantedClimb =
            std::clamp((_holdHeight - height) * kHeightGain, -data.ClimbRate, data.ClimbRate);
    }
    // The drag takes its share of a steady climb every step; ask for that on top.
    const float lift = (wantedClimb - velocity.y) * kClimbGain +
                       wantedClimb * std::max(body.GetLinearDrag(), 0.0f);
    const float gravity = glm::length(engine::Physics::GetGravity());
    const glm::vec3 up = body.GetRotation() * kUp;
    if (up.y <= 0.0f) {
        return glm::vec3(0.0f);
    }
    const float vertical = std::max(body.GetMass() * (gravity + lift), 0.0f);
    const float magnitude = std::min(vertical / std::max(up.y, kMinLiftShare),
                                     kMaxThrustInG * body.GetMass() * gravity);
    glm::vec3 force = up * magnitude;
    const float groundSpeed = glm::length(glm::vec2(velocity.x, velocity.z));
    if (groundSpeed >= _maxSpeed) {
        force.x = 0.0f;  // at the speed limit the lean stops driving the drone on
        force.z = 0.0f;
    }
    return force;
}

}  // namespace game
