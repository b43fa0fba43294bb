#pragma once
// Bool conversions. Booleans travel as 1/0 (preferences, remote values), so text reads through
// the integer parser: "1", " 1", "+1" and "01" are true; everything else, "true" included, false.

#include <cstdint>
#include <optional>
#include <string_view>

#include "framework/core/IntExtensions.h"

namespace norix {

class BoolExtensions {
public:
    BoolExtensions() = delete;

    static constexpr bool ToBoolOrDefault(std::optional<bool> value, bool defaultValue = false) {
        return value.value_or(defaultValue);
    }
    static constexpr bool ToBoolByInt(std::int32_t value) { return value == 1; }
    static bool ToBoolByString(std::string_view value) {
        return IntExtensions::ToIntOrDefault(value, 0) == 1;
    }
};

}  // namespace norix
