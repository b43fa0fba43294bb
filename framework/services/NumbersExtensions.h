#pragma once
// Shorthands of the numbers service (fetched from the container on every call) and the small
// arithmetic of percentages and rounding.

#include <cstdint>
#include <string>

namespace norix {

class NumbersExtensions {
public:
    NumbersExtensions() = delete;

    // The service's short form; the plain number when the service is not registered.
    static std::string ToNumsFormat(std::int32_t num);
    static std::string ToNumsFormat(double num);

    // A growth factor: 20 gives 1.2.
    static double GetPercentage(double percentage) { return percentage / 100.0 + 1.0; }
    // A share: 20 gives 0.2.
    static double GetPercentageOfNumber(double percentage) { return percentage / 100.0; }
    // Rounded to `digits` decimals (0 to 15), a half going to the even neighbour. The number is
    // scaled by the power of ten first, so 5.555 rounds as 555.5 does, to 5.56.
    static double ToRound(double num, int digits);
};

}  // namespace norix
