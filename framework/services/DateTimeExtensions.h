#pragma once
// Date arithmetic in Unix seconds and durations as text: "1:01:01:01" (days, then two-digit
// hours, minutes and seconds), or with localized unit labels ("1d 01h 01m 01s"). Leaving a unit
// out folds it into the next smaller one that is shown: without hours, 90061 seconds read
// "1:1501:01".

#include <cstdint>
#include <span>
#include <string>

#include "framework/services/DateTimeOffset.h"
#include "framework/services/FormatLocalization.h"
#include "framework/services/FormatTime.h"

namespace norix {

class DateTimeExtensions {
public:
    DateTimeExtensions() = delete;

    static std::int64_t AddDaysToUnixTime(const DateTimeOffset& dateTimeOffset, std::int64_t day);
    static std::int64_t AddHoursToUnixTime(const DateTimeOffset& dateTimeOffset, std::int64_t hour);
    static std::int64_t AddMinutesToUnixTime(const DateTimeOffset& dateTimeOffset,
                                             std::int64_t minute);
    static std::int64_t AddSecondsToUnixTime(const DateTimeOffset& dateTimeOffset,
                                             std::int64_t second);

    // `time` in seconds (below zero counts as zero); `exceptions` lists the units left out.
    static std::string ToTimeFormat(std::int64_t time, std::span<const FormatTime> exceptions = {});
    // Each part followed by its label, the translation of the key the date-time service names
    // for it (looked up on every call; a unit without a key gets no label).
    static std::string ToTimeFormatLocalization(std::int64_t time,
                                                FormatLocalization formatLocalization,
                                                std::span<const FormatTime> exceptions = {});
};

}  // namespace norix
