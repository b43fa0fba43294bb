#pragma once
// Custom numeric patterns of composite formats: "0" a digit always shown, "#" a digit shown when
// it counts, "." the decimal point, "," thousands separators between digit places (or, right
// before the point, a division by a thousand), "%" times a hundred, quoted text and "\x" as
// literals, and up to three sections "positive;negative;zero". Exponent notation is not
// supported: its letters come out as written.

#include <string>
#include <string_view>

#include "framework/services/DecimalDigits.h"

namespace norix {

class CustomNumberPattern {
public:
    CustomNumberPattern() = delete;

    static void Append(std::string& out, DecimalDigits number, std::string_view pattern);
};

}  // namespace norix
