#pragma once
// Numbers written the same way on every device (point for decimals, comma for thousands), with
// the format specifiers of composite formats: the standard ones ("N2", "F1", "D3", "E", "G5",
// "P0", "X8", "R") and custom patterns ("0.0", "#,##0.##", "00", "0%", sections split by ";").
// Midpoints round away from zero on the exact binary value, so 0.125 with "F2" is "0.13" while
// 1.005 (really 1.00499...) is "1.00".

#include <string>
#include <string_view>

#include "framework/services/FormatArg.h"

namespace norix {

class NumberFormatter {
public:
    NumberFormatter() = delete;

    // Appends the number `arg` written with `specifier` (empty: its default text form). False when
    // the specifier does not suit the value ("D" of a fraction, an unknown letter); `error`
    // then says why and nothing was appended.
    static bool Append(std::string& out, const FormatArg& arg, std::string_view specifier,
                       std::string* error);

    // The default text form: integers in plain digits; fractions in their shortest text that
    // reads back, in exponent form beyond 15 integer digits (7 for 32-bit floats) or from
    // 0.00001 down; "Infinity", "-Infinity", "NaN".
    static void AppendDefault(std::string& out, const FormatArg& arg);
};

}  // namespace norix
