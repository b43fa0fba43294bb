#pragma once
// The four stick deflections a pilot holds, each -1..1.

namespace game {

struct StickValues {
    float throttle = 0.0f;  // left stick up
    float yaw = 0.0f;       // left stick right
    float pitch = 0.0f;     // right stick up
    float roll = 0.0f;      // right stick right
};

}  // namespace game
