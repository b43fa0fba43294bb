#pragma once
// How a raw device axis becomes an action value: clamped to -1..1, inverted if asked, then a dead
// band around the centre. Inside the band the axis reads 0; outside it the rest of the travel is
// stretched so the value still reaches +-1 at full deflection, without a jump at the band's edge.

#include <algorithm>
#include <cmath>

namespace engine {

inline float ShapeAxis(float raw, bool invert, float deadBand) {
    const float value = invert ? -std::clamp(raw, -1.0f, 1.0f) : std::clamp(raw, -1.0f, 1.0f);
    const float band = std::max(deadBand, 0.0f);
    const float magnitude = std::abs(value);
    if (magnitude <= band) {
        return 0.0f;  // also every value when the band covers the whole travel
    }
    return std::copysign(std::min((magnitude - band) / (1.0f - band), 1.0f), value);
}

}  // namespace engine
