#pragma once
// How the crowd is stepped, as a settings asset ("Navigation/CrowdSettings"); the defaults stand
// when the asset is absent. The crowd steps at its own fixed rate, whatever the frame rate, and
// the agents' objects are placed between its last two steps each frame, so steering costs the
// same at 30 or 120 frames a second and motion stays smooth. A rate of 0 steps once per frame.
//
//   { "$type": "CrowdSettings", "rate": 30, "avoidanceDivisions": 5, "avoidanceDepth": 2 }

#include "engine/scene/Asset.h"

namespace engine {

class CrowdSettings final : public Asset {
public:
    static constexpr const char* kPath = "Navigation/CrowdSettings";

    float rate = 30.0f;  // crowd steps per second of game time
    // Most steps made in one frame; a longer frame drops the rest rather than falling behind.
    int maxStepsPerFrame = 4;
    // The effort of obstacle avoidance, per agent and step: velocity samples round each ring, and
    // how many times the adaptive sampling refines round the best one.
    int avoidanceDivisions = 5;
    int avoidanceRings = 2;
    int avoidanceDepth = 2;

    template <class V>
    void Reflect(V& v) {
        v("rate", rate);
        v("maxStepsPerFrame", maxStepsPerFrame);
        v("avoidanceDivisions", avoidanceDivisions);
        v("avoidanceRings", avoidanceRings);
        v("avoidanceDepth", avoidanceDepth);
    }
};

}  // namespace engine
