#pragma once
// The current time as Unix seconds, the time left until a moment, and the translation keys of
// the unit labels of durations.

#include <cstdint>
#include <optional>
#include <string_view>

#include "framework/core/INorixService.h"
#include "framework/services/DateTimeOffset.h"
#include "framework/services/FormatLocalization.h"
#include "framework/services/FormatTime.h"

namespace norix {

class IDateTimeService : public virtual INorixService {
public:
    virtual DateTimeOffset GetNow() = 0;
    virtual std::int64_t GetNowUnixTime() = 0;
    // Seconds until `nextTime` (Unix seconds), zero once it has passed.
    virtual std::int64_t GetTimeLeft(std::int64_t nextTime) = 0;
    // None when the label set has no entry for the unit.
    virtual std::optional<std::string_view> GetFormatLocalization(
        FormatTime formatTime, FormatLocalization formatLocalization) = 0;
};

}  // namespace norix
