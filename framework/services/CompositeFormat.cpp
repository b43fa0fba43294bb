/*
 * Expands format items such as {0}, {1,8} or {0:spec} into text. TryAppend scans the format once
 * from left to right, copying literal runs, parsing each item and handing its argument to
 * NumberFormatter before padding the result. Format wraps it for callers that want a string in any
 * case.
 */
#include "framework/services/CompositeFormat.h"

#include <fmt/format.h>

#include "framework/core/NorixLog.h"
#include "framework/services/NumberFormatter.h"

namespace norix {

namespace {

// Large enough for any real text, small enough that a typo cannot ask for gigabytes.
constexpr int kMaxIndex = 1'000'000;
constexpr int kMaxWidth = 1'000;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads digits from i and leaves i after them; the limit itself is refused, so with 1000 the
// largest value is 999. Testing after each digit also prevents overflow, since the value stays
// below the limit before it is multiplied by ten.
bool ReadNumber(std::string_view format, std::size_t& i, int limit, int& value) {
    if (i >= format.size() || !IsDigit(format[i])) {
        return false;
    }
    value = 0;
    while (i < format.size() && IsDigit(format[i])) {
        value = value * 10 + (format[i] - '0');
        if (value >= limit) {
            return false;
        }
        ++i;
    }
    return true;
}

void SkipSpaces(std::string_view format, std::size_t& i) {
    while (i < format.size() && format[i] == ' ') {
        ++i;
    }
}

// Characters, not bytes, so padding lines up Cyrillic text too.
int CharacterCount(std::string_view text) {
    int count = 0;
    for (const char c : text) {
        // UTF-8 continuation bytes have the top bits 10 and are not counted, so two Cyrillic
        // letters in four bytes count as 2.
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return count;
}

}  // namespace

bool CompositeFormat::TryAppend(std::string& out, std::string_view format,
                                std::span<const FormatArg> args, std::string& error) {
    const std::size_t start = out.size();
    // Cuts the output back to its length on entry, so a failed call leaves the caller's earlier
    // text intact and none of its own.
    auto fail = [&](std::string why) {
        out.resize(start);
        error = std::move(why);
        return false;
    };
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            return fail(fmt::format("unexpected '}}' at {}", i));
        }
        if (c != '{') {
            const std::size_t next = format.find_first_of("{}", i);
            const std::size_t end = next == std::string_view::npos ? format.size() : next;
            out.append(format.substr(i, end - i));
            i = end;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        // The position of the opening brace is kept for the message about an item that is never
        // closed.
        const std::size_t itemStart = i++;
        int index = 0;
        if (!ReadNumber(format, i, kMaxIndex, index)) {
            return fail(fmt::format("expected an argument index at {}", i));
        }
        SkipSpaces(format, i);
        int width = 0;
        bool leftAligned = false;
        if (i < format.size() && format[i] == ',') {
            ++i;
            SkipSpaces(format, i);
            if (i < format.size() && format[i] == '-') {
                leftAligned = true;
                ++i;
            }
            if (!ReadNumber(format, i, kMaxWidth, width)) {
                return fail(fmt::format("expected an alignment at {}", i));
            }
            SkipSpaces(format, i);
        }
        std::string_view specifier;
        if (i < format.size() && format[i] == ':') {
            const std::size_t specifierStart = ++i;
            // An opening brace also ends the specifier, so "{0:x{" is reported as not closed
            // instead of swallowing the next item.
            while (i < format.size() && format[i] != '}' && format[i] != '{') {
                ++i;
            }
            specifier = format.substr(specifierStart, i - specifierStart);
        }
        if (i >= format.size() || format[i] != '}') {
            return fail(fmt::format("format item at {} is not closed", itemStart));
        }
        ++i;
        if (static_cast<std::size_t>(index) >= args.size()) {
            return fail(fmt::format("index {} but {} argument(s)", index, args.size()));
        }
        const std::size_t valueStart = out.size();
        std::string why;
        if (!NumberFormatter::Append(out, args[static_cast<std::size_t>(index)], specifier, &why)) {
            return fail(fmt::format("argument {} with '{}': {}", index, specifier, why));
        }
        // The width is a minimum: a two-character value under {0,5} gets three spaces in front,
        // under {0,-5} three behind. Longer values give a pad of zero or less and are never cut.
        const int pad = width - CharacterCount(std::string_view(out).substr(valueStart));
        if (pad > 0) {
            if (leftAligned) {
                out.append(static_cast<std::size_t>(pad), ' ');
            } else {
                out.insert(valueStart, static_cast<std::size_t>(pad), ' ');
            }
        }
    }
    return true;
}

std::string CompositeFormat::Format(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    // A rough size to save reallocations; longer values still fit because the string grows.
    out.reserve(format.size() + 8 * args.size());
    std::string error;
    // A bad format is logged and returned unexpanded, so the caller still has text to show.
    if (!TryAppend(out, format, args, error)) {
        NorixLog::Error(fmt::format("Invalid format '{}': {}", format, error));
        return std::string(format);
    }
    return out;
}

}  // namespace norix
