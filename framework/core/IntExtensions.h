/*
 * Stands in a caller's default for a 32-bit value that is missing or unparsable. The result alone
 * doesn't show whether the default was used.
 */
#pragma once
// 32-bit integer conversions: optional values and invariant text to int, bools to 1/0.

#include <cstdint>
#include <optional>
#include <string_view>

#include "framework/core/NumberComparisons.h"
#include "framework/core/NumberText.h"

namespace norix {

class IntExtensions : public NumberComparisons<std::int32_t> {
public:
    IntExtensions() = delete;

    static constexpr std::int32_t ToIntOrDefault(std::optional<std::int32_t> value,
                                                 std::int32_t defaultValue = 0) {
        return value.value_or(defaultValue);
    }
    static std::int32_t ToIntOrDefault(std::string_view value, std::int32_t defaultValue = 0) {
        // A failed parse arrives as an empty optional and becomes the default: text "42" gives 42,
        // while "abc" with default 7 gives 7.
        return detail::ParseNumber<std::int32_t>(value).value_or(defaultValue);
    }
    static constexpr std::int32_t ToIntByBool(bool value) { return value ? 1 : 0; }
};

}  // namespace norix
