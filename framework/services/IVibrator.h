#pragma once
// The phone's vibrator as the platform bridge offers it. Only Android has one; other platforms
// vibrate nothing and the service only logs.

#include <cstdint>

namespace norix {

class IVibrator {
public:
    virtual ~IVibrator() = default;

    virtual void Vibrate(std::int64_t milliseconds) = 0;
    virtual void Cancel() = 0;
};

}  // namespace norix
