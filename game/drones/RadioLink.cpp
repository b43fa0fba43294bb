#include "game/drones/RadioLink.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace game {

namespace {
float Ramp(float from, float to, float x) {
    return to > from ? std::clamp((x - from) / (to - from), 0.0f, 1.0f) : (x >= to ? 1.0f : 0.0f);
}

// A well-mixed value in [0, 1) for a whole number.
float Hash(std::uint64_t x) {
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    x ^= x >> 31;
    return static_cast<float>(x >> 40) / static_cast<float>(1ull << 24);
}
}  // namespace

float RadioLink::Degradation(float distance, float warningDistance, float destroyDistance,
                             DroneErrorType kind, float strength, bool blocked) {
    float range = 0.0f;
    if (distance < warningDistance) {
        range = kAtWarning * Ramp(kFadeStart * warningDistance, warningDistance, distance);
    } else {
        range = kAtWarning + (1.0f - kAtWarning) * Ramp(warningDistance, destroyDistance, distance);
    }
    const float interference =
        kind == DroneErrorType::Interference ? 0.8f * std::clamp(strength, 0.0f, 1.0f) : 0.0f;
    const float shadow = blocked ? kBlocked : 0.0f;
    // Independent losses: each takes its share of what the others left.
    return std::clamp(1.0f - (1.0f - range) * (1.0f - interference) * (1.0f - shadow), 0.0f, 1.0f);
}

float RadioLink::Roll(double time, float degradation) {
    constexpr double kWindow = 1.5;     // seconds: at most one roll in each
    constexpr double kDuration = 0.25;  // seconds a roll lasts
    constexpr float kFrom = 0.4f;       // a cleaner link holds its picture
    if (degradation <= kFrom || time < 0.0) {
        return 0.0f;
    }
    const auto window = static_cast<std::uint64_t>(time / kWindow);
    const double into = time - static_cast<double>(window) * kWindow;
    const float chance = (degradation - kFrom) / (1.0f - kFrom);
    if (Hash(window) >= chance || into >= kDuration) {
        return 0.0f;
    }
    // The picture slides down and snaps back once the roll is over.
    const float depth = 0.1f + 0.4f * Hash(window ^ 0x5bd1e995ull);
    return depth * static_cast<float>(into / kDuration);
}

}  // namespace game
