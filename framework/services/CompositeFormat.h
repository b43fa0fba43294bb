#pragma once
// Composite formatting of visible texts and log lines: "{0}" is replaced by the first
// argument's text, "{1,-6}" pads the second to six characters (left-aligned), "{0:N2}" writes
// the first with a number format (see NumberFormatter), "{{" and "}}" are braces. Separators
// are the same on every device: point for decimals, comma for thousands.
//
// A malformed format (an unclosed or stray brace, an index past the arguments, a specifier the
// value does not take) gives the format text itself, unformatted, after one error line.

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "framework/services/FormatArg.h"

namespace norix {

class CompositeFormat {
public:
    CompositeFormat() = delete;

    static std::string Format(std::string_view format, std::span<const FormatArg> args);

    template <class... TArgs>
    requires(std::is_constructible_v<FormatArg, const TArgs&>&&...) static std::string
        Format(std::string_view format, const TArgs&... args) {
        const std::array<FormatArg, sizeof...(TArgs)> list{FormatArg(args)...};
        return Format(format, std::span<const FormatArg>(list));
    }

    // Appends the formatted text to `out`; false (and `out` as it was) when the format is
    // malformed, with the reason in `error`. Writes no line. Into a string with room to spare
    // it allocates nothing, so a read-out refreshed every frame can keep one buffer.
    static bool TryAppend(std::string& out, std::string_view format,
                          std::span<const FormatArg> args, std::string& error);
};

}  // namespace norix
