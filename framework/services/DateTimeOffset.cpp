/*
 * Reads the device clock, moves moments and writes them as text. The moment is held as UTC
 * milliseconds, and the offset takes part only in ToString, so arithmetic and Unix seconds do not
 * depend on the time zone.
 */
#include "framework/services/DateTimeOffset.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>

namespace norix {

namespace {

std::int64_t FloorDiv(std::int64_t value, std::int64_t divisor) {
    // Integer division cuts toward zero, which would round moments before 1970 up. For -1500 ms
    // the quotient is -1 with a remainder, so the result is -2. The divisor must be positive.
    const std::int64_t quotient = value / divisor;
    return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

}  // namespace

DateTimeOffset DateTimeOffset::Now() {
    const auto now = std::chrono::system_clock::now();
    const std::int64_t ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    // The offset is taken for the same clock reading as the milliseconds, so both describe one
    // moment. `tm_gmtoff` is in seconds east of UTC and includes daylight saving time.
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    return DateTimeOffset{ms, static_cast<std::int32_t>(local.tm_gmtoff / 60)};
}

std::int64_t DateTimeOffset::ToUnixTimeSeconds() const {
    return FloorDiv(UnixMilliseconds, 1000);
}

DateTimeOffset DateTimeOffset::Add(double count, double unitMilliseconds) const {
    const double moved =
        static_cast<double>(UnixMilliseconds) + std::round(count * unitMilliseconds);
    // 2^63 is exact in a double; anything at or past it (or not a number) is clamped.
    constexpr double kLimit = 9223372036854775808.0;
    std::int64_t result = 0;
    // Not a number leaves the moment unchanged. The limits are checked before the cast because
    // converting a double outside the integer's range is undefined.
    if (std::isnan(moved)) {
        result = UnixMilliseconds;
    } else if (moved >= kLimit) {
        result = std::numeric_limits<std::int64_t>::max();
    } else if (moved < -kLimit) {
        result = std::numeric_limits<std::int64_t>::min();
    } else {
        result = static_cast<std::int64_t>(moved);
    }
    return DateTimeOffset{result, OffsetMinutes};
}

std::string DateTimeOffset::ToString() const {
    using namespace std::chrono;
    const sys_time<milliseconds> utc{milliseconds{UnixMilliseconds}};
    const auto local = utc + minutes{OffsetMinutes};
    // Rounding down to the day keeps the time of day non-negative for moments before 1970 as well.
    const auto day = floor<days>(local);
    const year_month_day date{day};
    const hh_mm_ss<milliseconds> time{local - day};
    // The sign is written separately, since -30 minutes divided by 60 is 0 and would lose it; the
    // text is "-00:30".
    const int offset = OffsetMinutes < 0 ? -OffsetMinutes : OffsetMinutes;
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02} {}{:02}:{:02}",
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                       static_cast<int>(date.year()), time.hours().count(), time.minutes().count(),
                       time.seconds().count(), OffsetMinutes < 0 ? '-' : '+', offset / 60,
                       offset % 60);
}

}  // namespace norix
