#pragma once
// The manual flight mode: the throttle lifts the drone along its accelerometer's up direction,
// which a small gimbal tilts when the body pitches far; the thrust rises at once and decays
// smoothly. Nothing holds height or attitude: gravity acts, and the pilot holds the throttle. The
// body turns by the stick torques, or at the rates of the set-up's curves when it has them.

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/IInputWrapperService.h"
#include "game/core/RateCurve.h"
#include "game/drones/MovementBase.h"
#include "game/services/MovementStaticData.h"

namespace game {

class MovementAcro final : public MovementBase {
public:
    MovementAcro(engine::Rigidbody& rigidbody, engine::Transform& accelerometer);

    void PhysicsStep() override;
    float Throttle() const override { return _throttle; }

private:
    void TiltGimbal(engine::Transform& accelerometer, const engine::Rigidbody& body, float step);
    // With the set-up's rate curves: the body turns at their rates instead of by the torques.
    void TurnByRates(engine::Rigidbody& body, const AxisRates& rates, float yaw, float pitch,
                     float roll);

    IInputWrapperService* const _input;
    const MovementStaticData* const _staticData;
    const engine::Ref<engine::Rigidbody> _rigidbody;
    const float _maxSpeed;  // m/s
    const engine::Ref<engine::Transform> _accelerometer;

    glm::vec3 _engineForce{0.0f};
    glm::vec3 _finalForce{0.0f};
    float _throttle = 0.0f;
    float _throttleAmount = 0.0f;
    float _yawAmount = 0.0f;
    float _pitchAmount = 0.0f;
    float _rollAmount = 0.0f;
};

}  // namespace game
