#pragma once
// What a pilot does with the sticks to ram a strike drone into a point: from where the drone is
// and where it faces, and where the point is (and was a frame ago), the four stick values that
// turn the nose towards where the point will be when the drone arrives. Stick values only; the
// flight model does the flying.

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include <glm/glm.hpp>

#include "engine/core/Transform.h"
#include "game/autoplay/StickValues.h"

namespace game {

class StrikeGuidance {
public:
    // `pitchInverted`: the player's pitch inversion setting (stick up lifts the nose).
    explicit StrikeGuidance(bool pitchInverted) : _pitchSign(pitchInverted ? -1.0f : 1.0f) {}

    // Aim this far above the target's origin (its body, not its wheels).
    void SetAimHeight(float metres) { _aimHeight = metres; }
    // Keep height over a far target and dive only over the last stretch, so the flight clears
    // what stands between (houses, trees, the rise of the ground) instead of gliding into it.
    void SetCruise(bool cruise) { _cruise = cruise; }
    // Forget the speeds read so far (a new drone or a new target).
    void Reset() {
        _targetTrack = {};
        _droneTrack = {};
    }

    // `deltaTime`: seconds since the previous call, for the speeds read from positions. Bodies
    // move on physics steps, so a frame shorter than a step may see no move: speeds are read
    // over the time since a position last changed. `lowestAim`: the aim is held at least this
    // high (world y), to climb over what stands in the way before the dive.
    StickValues Steer(const engine::Transform& drone, glm::vec3 target, float deltaTime,
                      float lowestAim = -std::numeric_limits<float>::infinity()) {
        const glm::vec3 at = drone.GetPosition();
        ReadSpeed(_targetTrack, target, deltaTime);
        ReadSpeed(_droneTrack, at, deltaTime);
        const glm::vec3 targetVelocity = _targetTrack.velocity;
        const float droneSpeed = glm::length(_droneTrack.velocity);

        const glm::vec3 aimBase = target + glm::vec3(0.0f, _aimHeight, 0.0f);
        const float timeToGo = glm::length(aimBase - at) / std::max(droneSpeed, kMinClosingSpeed);
        glm::vec3 aim = aimBase + targetVelocity * std::min(timeToGo, kMaxLeadSeconds);
        if (_cruise) {
            const float across = glm::length(glm::vec2(aim.x - at.x, aim.z - at.z));
            aim.y += std::clamp((across - kDiveDistance) * kDiveSlope, 0.0f, kCruiseHeight);
        }
        aim.y = std::max(aim.y, lowestAim);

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
    struct Track {
        std::optional<glm::vec3> last;
        float unchanged = 0.0f;  // seconds since `last` moved
        glm::vec3 velocity{0.0f};
    };
    static void ReadSpeed(Track& track, glm::vec3 now, float deltaTime) {
        track.unchanged += deltaTime;
        if (!track.last) {
            track.last = now;
            track.unchanged = 0.0f;
            return;
        }
        if (now != *track.last && track.unchanged > 1e-5f) {
            track.velocity = (now - *track.last) / track.unchanged;
            track.last = now;
            track.unchanged = 0.0f;
        }
    }

    static float Clamp(float value) { return std::clamp(value, -1.0f, 1.0f); }

    // Stick per radian of error: the nose settles within a few frames without swinging past.
    static constexpr float kTurnGain = 2.5f;
    static constexpr float kMinClosingSpeed = 5.0f;
    static constexpr float kMaxLeadSeconds = 4.0f;
    static constexpr float kDiveDistance = 35.0f;  // metres across the ground
    static constexpr float kDiveSlope = 0.2f;
    static constexpr float kCruiseHeight = 5.0f;

    float _pitchSign;
    float _aimHeight = 1.5f;
    bool _cruise = false;
    Track _targetTrack;
    Track _droneTrack;
};

}  // namespace game
