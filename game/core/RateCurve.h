#pragma once
// The turn rate of one axis as Acro pilots tune it: a centre rate, a super rate that steepens the
// ends of the stick, and an expo that softens the centre. Degrees per second from a stick -1..1;
// a curve whose rate is 0 is unset, and the drone then turns by the stick sensitivities.

#include "game/core/RatesPreset.h"

namespace game {

struct RateCurve {
    float Rate = 0.0f;       // 200 deg/s per unit at the centre; the usual range is 0.01..2.55
    float SuperRate = 0.0f;  // 0..0.99: how much steeper the stick's ends turn
    float Expo = 0.0f;       // 0..1: how much softer the centre is

    bool IsSet() const { return Rate > 0.0f; }
    // Degrees per second for a stick deflection; odd in the stick, and at most 1998.
    float DegreesPerSecond(float stick) const;
    // Degrees per second at a full stick.
    float MaxDegreesPerSecond() const { return DegreesPerSecond(1.0f); }
};

// One curve per axis.
struct AxisRates {
    RateCurve Roll;
    RateCurve Pitch;
    RateCurve Yaw;

    bool IsSet() const { return Roll.IsSet() || Pitch.IsSet() || Yaw.IsSet(); }
};

// The numbers of a preset; Classic (and None) has none, so it turns by the sensitivities.
AxisRates RatesOfPreset(RatesPreset preset);

}  // namespace game
