#pragma once
// Whether a triangle is flat enough to walk on: its normal's rise against the steepest the
// agents take. One test for the bake and for the surface heights, so they agree on every
// triangle.

#include <cmath>

#include <glm/vec3.hpp>

namespace engine {

// `minUp`: the cosine of the steepest walkable slope.
inline bool WalkableSlope(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, float minUp) {
    const float e0[3] = {b.x - a.x, b.y - a.y, b.z - a.z};
    const float e1[3] = {c.x - a.x, c.y - a.y, c.z - a.z};
    const float n[3] = {e0[1] * e1[2] - e0[2] * e1[1], e0[2] * e1[0] - e0[0] * e1[2],
                        e0[0] * e1[1] - e0[1] * e1[0]};
    const float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    return length > 0.0f && n[1] / length > minUp;
}

inline float MinUpFor(float maxSlopeDegrees) {
    return std::cos(maxSlopeDegrees * 3.14159265358979f / 180.0f);
}

}  // namespace engine
