/*
 * Moves moments by whole units and writes durations as text. The four Add functions go through
 * Moved, which leaves rounding and clamping to DateTimeOffset. Both text functions have Parts cut
 * the duration into units and AppendValue write the numbers; they differ only in what stands
 * between them, colons or labels. Labels need the service container and its date-time service at
 * the moment of the call, while the plain form depends on neither.
 */
#include "framework/services/DateTimeExtensions.h"

#include <algorithm>
#include <array>
#include <iterator>

#include <fmt/format.h>

#include "framework/core/SecConstants.h"
#include "framework/core/Service.h"
#include "framework/services/IDateTimeService.h"
#include "framework/services/LocalizationExtensions.h"

namespace norix {

namespace {

constexpr double kMillisecondsPerSecond = 1000.0;

// One number of the duration with its unit; `twoDigits` marks a remainder within the next larger
// unit, which is padded with a zero.
struct Part {
    FormatTime unit;
    std::int64_t value;
    bool twoDigits;
};

bool IsExcluded(std::span<const FormatTime> exceptions, FormatTime unit) {
    return std::find(exceptions.begin(), exceptions.end(), unit) != exceptions.end();
}

// The shown parts, largest unit first; answers how many.
int Parts(std::int64_t time, std::span<const FormatTime> exceptions, std::array<Part, 4>& parts) {
    // Negative durations become zero here, so the divisions and remainders below never give a
    // negative part.
    const std::int64_t t = std::max<std::int64_t>(time, 0);
    const bool days = !IsExcluded(exceptions, FormatTime::Days);
    const bool hours = !IsExcluded(exceptions, FormatTime::Hours);
    const bool minutes = !IsExcluded(exceptions, FormatTime::Minutes);
    const bool seconds = !IsExcluded(exceptions, FormatTime::Seconds);
    int count = 0;
    // The units are filled in from days to seconds, and the callers print them in this order. At
    // most four are added, which is the size of `parts`.
    if (days) {
        parts[count++] = {FormatTime::Days, t / SecConstants::Day, false};
    }
    if (hours) {
        // With days shown, hours are what is left of the day; otherwise they count the whole time.
        // 90061 seconds give 1 and "01" with days, but 25 without. The units below follow the same
        // rule, each looking only at the unit directly above it.
        parts[count++] =
            days ? Part{FormatTime::Hours, t % SecConstants::Day / SecConstants::Hour, true}
                 : Part{FormatTime::Hours, t / SecConstants::Hour, false};
    }
    if (minutes) {
        parts[count++] =
            hours ? Part{FormatTime::Minutes, t % SecConstants::Hour / SecConstants::Min, true}
                  : Part{FormatTime::Minutes, t / SecConstants::Min, false};
    }
    if (seconds) {
        parts[count++] = minutes ? Part{FormatTime::Seconds, t % SecConstants::Min, true}
                                 : Part{FormatTime::Seconds, t, false};
    }
    return count;
}

void AppendValue(std::string& out, const Part& part) {
    // A leading part keeps its natural width, so a long duration is not cut: 25 hours stay "25".
    if (part.twoDigits) {
        fmt::format_to(std::back_inserter(out), "{:02}", part.value);
    } else {
        fmt::format_to(std::back_inserter(out), "{}", part.value);
    }
}

std::string Label(FormatTime unit, FormatLocalization formatLocalization) {
    // Without a container or a date-time service the label is empty, and the caller still prints
    // the number.
    Service* container = Service::Container();
    IDateTimeService* dateTime =
        container != nullptr ? container->GetSingle<IDateTimeService>() : nullptr;
    if (dateTime == nullptr) {
        return {};
    }
    const auto key = dateTime->GetFormatLocalization(unit, formatLocalization);
    return key ? LocalizationExtensions::ToLocalization(*key) : std::string();
}

std::int64_t Moved(const DateTimeOffset& from, std::int64_t count, double unitSeconds) {
    // The unit is turned into milliseconds because DateTimeOffset::Add works in them. A negative
    // count moves back in time. The result is rounded down to whole seconds, so the milliseconds
    // of `from` are dropped only after the move.
    return from.Add(static_cast<double>(count), unitSeconds * kMillisecondsPerSecond)
        .ToUnixTimeSeconds();
}

}  // namespace

std::int64_t DateTimeExtensions::AddDaysToUnixTime(const DateTimeOffset& dateTimeOffset,
                                                   std::int64_t day) {
    return Moved(dateTimeOffset, day, SecConstants::Day);
}

std::int64_t DateTimeExtensions::AddHoursToUnixTime(const DateTimeOffset& dateTimeOffset,
                                                    std::int64_t hour) {
    return Moved(dateTimeOffset, hour, SecConstants::Hour);
}

std::int64_t DateTimeExtensions::AddMinutesToUnixTime(const DateTimeOffset& dateTimeOffset,
                                                      std::int64_t minute) {
    return Moved(dateTimeOffset, minute, SecConstants::Min);
}

std::int64_t DateTimeExtensions::AddSecondsToUnixTime(const DateTimeOffset& dateTimeOffset,
                                                      std::int64_t second) {
    return Moved(dateTimeOffset, second, SecConstants::Sec);
}

std::string DateTimeExtensions::ToTimeFormat(std::int64_t time,
                                             std::span<const FormatTime> exceptions) {
    std::array<Part, 4> parts{};
    // With all four units left out the count is zero and the text is empty.
    const int count = Parts(time, exceptions, parts);
    std::string out;
    for (int i = 0; i < count; ++i) {
        // The separator goes before each part except the first, so leaving out units never leaves
        // a stray colon at either end.
        if (i > 0) {
            out += ':';
        }
        AppendValue(out, parts[static_cast<std::size_t>(i)]);
    }
    return out;
}

std::string DateTimeExtensions::ToTimeFormatLocalization(std::int64_t time,
                                                         FormatLocalization formatLocalization,
                                                         std::span<const FormatTime> exceptions) {
    std::array<Part, 4> parts{};
    const int count = Parts(time, exceptions, parts);
    std::string out;
    for (int i = 0; i < count; ++i) {
        const Part& part = parts[static_cast<std::size_t>(i)];
        AppendValue(out, part);
        out += Label(part.unit, formatLocalization);
        // Every part but the seconds ends in a space, even when the seconds are left out.
        if (part.unit != FormatTime::Seconds) {
            // A caller that leaves out the seconds gets a trailing space: 3600 seconds without
            // days and seconds end in one after the minutes label.
            out += ' ';
        }
    }
    return out;
}

}  // namespace norix
