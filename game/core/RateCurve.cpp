#include "game/core/RateCurve.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

constexpr float kDegreesPerRate = 200.0f;
constexpr float kMostDegreesPerSecond = 1998.0f;
// Above a rate of 2 each further unit counts many times over, so a slider's top end reaches
// rates a pilot can only want for the yaw of a racer.
constexpr float kRateAboveTwo = 14.54f;
constexpr float kMostSuperRate = 0.99f;

}  // namespace

float RateCurve::DegreesPerSecond(float stick) const {
    if (!IsSet() || !std::isfinite(stick)) {
        return 0.0f;
    }
    const float x = std::clamp(stick, -1.0f, 1.0f);
    const float ax = std::abs(x);
    const float expo = std::clamp(Expo, 0.0f, 1.0f);
    const float softened = x * ax * ax * ax * expo + x * (1.0f - expo);
    const float rate = Rate > 2.0f ? Rate + (Rate - 2.0f) * kRateAboveTwo : Rate;
    float degrees = kDegreesPerRate * rate * softened;
    const float superRate = std::clamp(SuperRate, 0.0f, kMostSuperRate);
    if (superRate > 0.0f) {
        degrees /= 1.0f - ax * superRate;
    }
    return std::clamp(degrees, -kMostDegreesPerSecond, kMostDegreesPerSecond);
}

AxisRates RatesOfPreset(RatesPreset preset) {
    switch (preset) {
        case RatesPreset::Gentle:
            return {{0.8f, 0.45f, 0.2f}, {0.8f, 0.45f, 0.2f}, {0.8f, 0.3f, 0.1f}};
        case RatesPreset::Freestyle:
            return {{1.0f, 0.7f, 0.0f}, {1.0f, 0.7f, 0.0f}, {1.0f, 0.65f, 0.0f}};
        case RatesPreset::Race:
            return {{1.2f, 0.6f, 0.3f}, {1.2f, 0.6f, 0.3f}, {1.0f, 0.55f, 0.2f}};
        case RatesPreset::None:
        case RatesPreset::Classic:
            break;
    }
    return {};
}

}  // namespace game
