/*
 * Stands in a caller's default for a 64-bit value that is missing or unparsable, so callers always
 * get a plain number.
 */
#pragma once
// 64-bit integer conversions: optional values and invariant text to long.

#include <cstdint>
#include <optional>
#include <string_view>

#include "framework/core/NumberComparisons.h"
#include "framework/core/NumberText.h"

namespace norix {

class LongExtensions : public NumberComparisons<std::int64_t> {
public:
    LongExtensions() = delete;

    static constexpr std::int64_t ToLongOrDefault(std::optional<std::int64_t> value,
                                                  std::int64_t defaultValue = 0) {
        return value.value_or(defaultValue);
    }
    static std::int64_t ToLongOrDefault(std::string_view value, std::int64_t defaultValue = 0) {
        // Parsed directly as 64 bits, so "3000000000", too large for a 32-bit int, still fits.
        return detail::ParseNumber<std::int64_t>(value).value_or(defaultValue);
    }
};

}  // namespace norix
