#pragma once
// What a pilot does with the sticks to ram a strike drone into a target: from where the drone
// is and where it faces, and where the target is (and was a frame ago), the four stick values
// that turn the nose towards the point the target will have reached when the drone arrives.
// Stick values only; the flight model does the flying.

#include <algorithm>
#include <cmath>
#include <optional>

#include <glm/glm.hpp>

#include "engine/core/Transform.h"

namespace game::e2e {

struct StickValues {
    float throttle = 0.0f;  // left stick up
    float yaw = 0.0f;       // left stick right
    float pitch = 0.0f;     // right stick up
    float roll = 0.0f;      // right stick right
};

class StrikeGuidance {
public:
    // `pitchInverted`: the player's pitch inversion setting (stick up lifts the nose).
    // `frameTime`: seconds between two calls, for the speeds read from positions.
    StrikeGuidance(bool pitchInverted, float frameTime)
        : _pitchSign(pitchInverted ? -1.0f : 1.0f), _frameTime(frameTime) {}

    // Aim this far above the target's origin (its body, not its wheels).
    void SetAimHeight(float metres) { _aimHeight = metres; }

    StickValues Steer(const engine::Transform& drone, glm::vec3 target) {
        const glm::vec3 at = drone.GetPosition();
        const glm::vec3 targetVelocity =
            _lastTarget ? (target - *_lastTarget) / _frameTime : glm::vec3(0.0f);
        const float droneSpeed = _lastDrone ? glm::length(at - *_lastDrone) / _frameTime : 0.0f;
        _lastTarget = target;
        _lastDrone = at;

        const glm::vec3 aimBase = target + glm::vec3(0.0f, _aimHeight, 0.0f);
        const float timeToGo = glm::length(aimBase - at) / std::max(droneSpeed, kMinClosingSpeed);
        const glm::vec3 aim = aimBase + targetVelocity * std::min(timeToGo, kMaxLeadSeconds);

        const glm::vec3 to = aim - at;
        const float distance = glm::length(to);
        if (distance < 1e-4f) {
            return {};
        }
        const glm::vec3 direction = to / distance;
        // The aim point in the drone's own axes.
        const float right = glm::dot(direction, drone.Right());
        const float up = glm::dot(direction, drone.Up());
        const float ahead = glm::dot(direction, drone.Forward());

        StickValues sticks;
        // A turn about the drone's up axis swings its nose towards its right.
        sticks.yaw = Clamp(std::atan2(right, ahead) * kTurnGain);
        // A positive turn about its right axis lowers the nose.
        const float noseDown = Clamp(-std::atan2(up, ahead) * kTurnGain);
        sticks.pitch = noseDown * _pitchSign;
        // Full power while the nose is on the target, less while it swings round.
        sticks.throttle = ahead > 0.9f ? 1.0f : (ahead > 0.0f ? 0.5f : 0.2f);
        return sticks;
    }

private:
    static float Clamp(float value) { return std::clamp(value, -1.0f, 1.0f); }

    // Stick per radian of error: the nose settles within a few frames without swinging past.
    static constexpr float kTurnGain = 2.5f;
    static constexpr float kMinClosingSpeed = 5.0f;
    static constexpr float kMaxLeadSeconds = 4.0f;

    float _pitchSign;
    float _frameTime;
    float _aimHeight = 1.5f;
    std::optional<glm::vec3> _lastTarget;
    std::optional<glm::vec3> _lastDrone;
};

}  // namespace game::e2e
