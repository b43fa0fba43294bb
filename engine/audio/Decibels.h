#pragma once
// Mixer levels are decibels; OpenAL gains are linear. -80 dB and below is silence.

#include <cmath>

namespace engine {

inline constexpr float kSilentDecibels = -80.0f;

inline float DecibelsToGain(float decibels) {
    if (!(decibels > kSilentDecibels)) {
        return 0.0f;  // NaN is silence too
    }
    return std::pow(10.0f, decibels / 20.0f);
}

}  // namespace engine
