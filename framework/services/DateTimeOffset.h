#pragma once
// A moment with the offset from UTC it is shown in (local time carries the device's offset),
// to the millisecond. Its text form is invariant: "12/31/2025 23:59:59 +03:00".

#include <cstdint>
#include <string>

namespace norix {

struct DateTimeOffset {
    std::int64_t UnixMilliseconds = 0;  // since 1970-01-01 00:00:00 UTC
    std::int32_t OffsetMinutes = 0;

    // The wall clock with the device's current offset.
    static DateTimeOffset Now();

    // Whole seconds since the epoch, rounded down.
    std::int64_t ToUnixTimeSeconds() const;
    // Moved by `count` units of `unitMilliseconds`, to the nearest millisecond; a result past
    // the representable range stops at its end.
    DateTimeOffset Add(double count, double unitMilliseconds) const;
    std::string ToString() const;
};

}  // namespace norix
