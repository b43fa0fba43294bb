#pragma once
// A flight model: turns the stick axes into forces and torques on the drone's body, once per
// physics step, before the drone's own timers.

namespace game {

class IMovement {
public:
    virtual ~IMovement() = default;
    virtual void PhysicsStep() = 0;
};

}  // namespace game
