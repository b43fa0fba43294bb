#pragma once
// The assisted flight mode: the drone holds its height by itself, the throttle stick drives it
// forwards and backwards below the speed limit, and it levels itself while the right stick is
// released.

#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/IInputWrapperService.h"
#include "game/drones/MovementBase.h"
#include "game/services/MovementStaticData.h"

namespace game {

class MovementCasual final : public MovementBase {
public:
    explicit MovementCasual(engine::Rigidbody& rigidbody);

    void PhysicsStep() override;
    float Throttle() const override { return _throttle; }

private:
    IInputWrapperService* const _input;
    const MovementStaticData* const _staticData;
    const engine::Ref<engine::Rigidbody> _rigidbody;
    const float _maxSpeed;  // m/s

    float _throttle = 0.0f;
    float _throttleAmount = 0.0f;
    float _yawAmount = 0.0f;
    float _pitchAmount = 0.0f;
    float _rollAmount = 0.0f;
    float _currentUpForce = 0.0f;
};

}  // namespace game
