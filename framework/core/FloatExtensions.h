#pragma once
// 32-bit float conversions: optional values and invariant text ("1.5", "-2e3") to float.

#include <optional>
#include <string_view>

#include "framework/core/NumberComparisons.h"
#include "framework/core/NumberText.h"

namespace norix {

class FloatExtensions : public NumberComparisons<float> {
public:
    FloatExtensions() = delete;

    static constexpr float ToFloatOrDefault(std::optional<float> value, float defaultValue = 0.0f) {
        return value.value_or(defaultValue);
    }
    static float ToFloatOrDefault(std::string_view value, float defaultValue = 0.0f) {
        return detail::ParseNumber<float>(value).value_or(defaultValue);
    }
};

}  // namespace norix
