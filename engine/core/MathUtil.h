#pragma once
// Angle helpers for the engine's axes (x right, y up, z forward): Euler angles in degrees are
// applied roll (z), then pitch (x), then yaw (y), so a rotation is Ry * Rx * Rz.

#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// The same angle in [0, 360).
inline float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    // -1e-6 + 360 rounds to 360 in float, and -0 should read as 0.
    if (wrapped >= 360.0f) {
        wrapped -= 360.0f;
    }
    return wrapped + 0.0f;
}

// Quaternion of Euler angles in degrees: roll about z first, then pitch about x, then yaw about y.
inline glm::quat QuatFromEuler(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat yaw = glm::angleAxis(r.y, glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::quat pitch = glm::angleAxis(r.x, glm::vec3(1.0f, 0.0f, 0.0f));
    const glm::quat roll = glm::angleAxis(r.z, glm::vec3(0.0f, 0.0f, 1.0f));
    return glm::normalize(yaw * pitch * roll);
}

// Euler angles in degrees, each in [0, 360), that rebuild `rotation` through QuatFromEuler.
// Pitch comes out in [-90, 90] before wrapping; at the poles the yaw carries the whole turn.
inline glm::vec3 EulerFromQuat(const glm::quat& rotation) {
    // Double keeps the near-pole cases stable when the input is a float quaternion.
    const glm::dquat q = glm::normalize(glm::dquat(rotation));
    const glm::dmat3 m = glm::mat3_cast(q);
    // GLM indexes [column][row]; m(r, c) below means row r, column c of Ry * Rx * Rz.
    const auto at = [&m](int row, int col) { return m[col][row]; };

    const double cosPitch = std::hypot(at(0, 2), at(2, 2));
    double yaw;
    if (cosPitch > 1e-6) {
        yaw = std::atan2(at(0, 2), at(2, 2));
    } else {
        // Straight up or down: yaw and roll turn about the same axis, so yaw takes it all.
        const double sinPitch = -at(1, 2);
        yaw = std::atan2(sinPitch > 0.0 ? at(0, 1) : -at(0, 1), at(0, 0));
    }
    // Take yaw out; what is left is Rx * Rz, whose pitch and roll read well even at the poles.
    const double cy = std::cos(yaw);
    const double sy = std::sin(yaw);
    const auto unyawed = [&](int row, int col) {
        if (row == 1) {
            return at(1, col);
        }
        return row == 0 ? cy * at(0, col) - sy * at(2, col) : sy * at(0, col) + cy * at(2, col);
    };
    const double pitch = std::atan2(-unyawed(1, 2), unyawed(2, 2));
    const double roll = std::atan2(-unyawed(0, 1), unyawed(0, 0));

    return {WrapDegrees(static_cast<float>(glm::degrees(pitch))),
            WrapDegrees(static_cast<float>(glm::degrees(yaw))),
            WrapDegrees(static_cast<float>(glm::degrees(roll)))};
}

}  // namespace engine
