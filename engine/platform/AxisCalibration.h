#pragma once
// How one axis slot of a calibrated device reads its stick: which raw axis feeds it, the raw
// values at the two ends and at the centre (measured by the player moving the stick), whether it
// is turned round, and a dead band around the centre. Each half of the travel is scaled on its
// own, so a stick whose centre sits off the middle still reads 0 there and +-1 at its ends.

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

struct AxisCalibration {
    int source = -1;  // the raw axis; -1: the raw axis of the slot's own number, as it comes
    float low = -1.0f;
    float centre = 0.0f;
    float high = 1.0f;
    bool invert = false;
    float deadBand = 0.0f;  // of each half's travel, 0..1

    float Apply(float raw) const {
        const float offset = raw - centre;
        const float half = offset >= 0.0f ? high - centre : centre - low;
        float value = half > 1e-4f ? std::clamp(offset / half, -1.0f, 1.0f) : 0.0f;
        if (invert) {
            value = -value;
        }
        const float band = std::clamp(deadBand, 0.0f, 0.99f);
        const float magnitude = std::abs(value);
        if (magnitude <= band) {
            return 0.0f;
        }
        return std::copysign((magnitude - band) / (1.0f - band), value);
    }
};

}  // namespace engine
