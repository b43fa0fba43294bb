#pragma once
// Angle near the stick's centre, rate at its ends: up to `HorizonTransition` of a deflection the
// stick sets the lean as in Angle; beyond it the levelling fades out, until a full deflection
// turns the drone at `FlipSpeed` and it flips over. Let go, it comes back level.

#include "game/drones/MovementSelfLevel.h"

namespace game {

class MovementHorizon final : public MovementSelfLevel {
public:
    explicit MovementHorizon(engine::Rigidbody& rigidbody) : MovementSelfLevel(rigidbody) {}

private:
    float RateShare(float deflection) const override;
};

}  // namespace game
