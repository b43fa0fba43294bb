#pragma once
// The beginner's flight mode: the right stick sets how far the drone leans (up to the mode's
// `MaxAngle`), and a centred stick brings it back level; the throttle stick climbs and sinks, and
// a centred one holds the height.

#include "game/drones/MovementSelfLevel.h"

namespace game {

class MovementAngle final : public MovementSelfLevel {
public:
    explicit MovementAngle(engine::Rigidbody& rigidbody) : MovementSelfLevel(rigidbody) {}

private:
    float RateShare(float /*deflection*/) const override { return 0.0f; }
};

}  // namespace game
