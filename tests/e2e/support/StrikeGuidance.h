#pragma once
// The game's own strike guidance at the fixed frame of a test: the scenario pilots call it once
// a frame, so the time between calls is the test's frame.

#include <glm/glm.hpp>

#include "engine/core/Transform.h"
#include "game/autoplay/StickValues.h"
#include "game/autoplay/StrikeGuidance.h"

namespace game::e2e {

using StickValues = game::StickValues;

class StrikeGuidance {
public:
    StrikeGuidance(bool pitchInverted, float frameTime)
        : _guidance(pitchInverted), _frameTime(frameTime) {}

    void SetAimHeight(float metres) { _guidance.SetAimHeight(metres); }
    StickValues Steer(const engine::Transform& drone, glm::vec3 target) {
        return _guidance.Steer(drone, target, _frameTime);
    }

private:
    game::StrikeGuidance _guidance;
    float _frameTime;
};

}  // namespace game::e2e
