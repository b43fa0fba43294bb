#pragma once
// What the two self-levelling flight modes share: the right stick asks for a tilt (at most the
// mode's `MaxAngle`) instead of a turn, the body is turned toward that tilt every step, the
// throttle stick asks for a climb rate and the height is held while it is centred. Thrust follows
// the body's up direction, so a tilted drone flies the way it leans. How much of the right stick
// turns the body at a rate instead (nothing in Angle, most of a full deflection in Horizon) is the
// one thing a mode adds.

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/IInputWrapperService.h"
#include "game/drones/MovementBase.h"
#include "game/services/MovementStaticData.h"

namespace game {

class MovementSelfLevel : public MovementBase {
public:
    void PhysicsStep() final;
    float Throttle() const final { return _throttle; }

protected:
    explicit MovementSelfLevel(engine::Rigidbody& rigidbody);

    // The share 0..1 of the right stick that turns the body at a rate rather than setting its
    // tilt, for a deflection of 0..1.
    virtual float RateShare(float deflection) const = 0;

    const MovementStaticData& StaticData() const { return *_staticData; }

private:
    // The body's spin in its own frame: toward the tilt the stick asks for, blended with the
    // stick's rate, plus the yaw stick's turn about the body's up.
    glm::vec3 BodySpin(const engine::Rigidbody& body, float yaw, float pitch, float roll) const;
    // World force along the body's up that gives the climb the throttle stick asks for.
    glm::vec3 Thrust(const engine::Rigidbody& body, float throttle);

    IInputWrapperService* const _input;
    const MovementStaticData* const _staticData;
    const engine::Ref<engine::Rigidbody> _rigidbody;
    const float _maxSpeed;  // m/s

    float _throttle = 0.0f;
    float _holdHeight = 0.0f;
    bool _holdingHeight = false;
};

}  // namespace game
