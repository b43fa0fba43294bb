/*
 * Yields a double from an optional or from text, with the caller's default wherever no value
 * results.
 */
#pragma once
// 64-bit float conversions: optional values and invariant text ("1.5", "-2e3") to double.

#include <optional>
#include <string_view>

#include "framework/core/NumberComparisons.h"
#include "framework/core/NumberText.h"

namespace norix {

class DoubleExtensions : public NumberComparisons<double> {
public:
    DoubleExtensions() = delete;

    static constexpr double ToDoubleOrDefault(std::optional<double> value,
                                              double defaultValue = 0.0) {
        return value.value_or(defaultValue);
    }
    static double ToDoubleOrDefault(std::string_view value, double defaultValue = 0.0) {
        // A failed parse is an empty optional, so text such as "abc" gives the default and reports
        // no error.
        return detail::ParseNumber<double>(value).value_or(defaultValue);
    }
};

}  // namespace norix
