#pragma once
// The four stick axes one physics step of a flight model flies by.

namespace game {

struct FlightAxes {
    float throttle = 0.0f;
    float yaw = 0.0f;
    float pitch = 0.0f;
    float roll = 0.0f;
};

}  // namespace game
