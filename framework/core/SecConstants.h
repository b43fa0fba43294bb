#pragma once
// Time spans in seconds, for timers and date arithmetic.

namespace norix {

class SecConstants {
public:
    SecConstants() = delete;

    static constexpr int Day = 86400;
    static constexpr int Hour = 3600;
    static constexpr int Min = 60;
    static constexpr int Sec = 1;
    static constexpr float HalfSec = 0.5f;
    static constexpr float QuarterSec = 0.25f;
};

}  // namespace norix
