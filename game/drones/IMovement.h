#pragma once
// A flight model: turns the stick axes into forces and torques on the drone's body, once per
// physics step, before the drone's own timers.

namespace game {

class IMovement {
public:
    virtual ~IMovement() = default;
    virtual void PhysicsStep() = 0;
    // The throttle axis of the last step, -1..1 (the motors' sound follows it).
    virtual float Throttle() const { return 0.0f; }
};

}  // namespace game
