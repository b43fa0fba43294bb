/*
 * Answers clock queries through a function pointer, so a caller can supply its own time source,
 * and finds unit label keys in a settings asset. The constructor leaves the settings pointer
 * non-null, falling back to one shared default instance, which is why the methods use it
 * unchecked. Time left builds on the Unix seconds query and so follows the same clock.
 */
#include "framework/services/DateTimeService.h"

#include <fmt/format.h>

#include <memory>

#include "framework/core/ResourcesExtensions.h"
#include "framework/core/Service.h"

namespace norix {

namespace {

const DateTimeSettings& Defaults() {
    static const DateTimeSettings defaults;
    return defaults;
}

}  // namespace

DateTimeService::DateTimeService() : DateTimeService(&DateTimeOffset::Now) {}

// The load reads _sourceSettings, which the class declares before _settings; members initialize in
// declaration order, so keep that order.
DateTimeService::DateTimeService(Clock clock)
    : _settings(ResourcesExtensions::LoadResources<DateTimeSettings>(_sourceSettings)),
      _clock(clock) {
    if (_settings == nullptr) {
        _settings = &Defaults();
    }
}

void DateTimeService::SettingsError(std::string_view field) {
    Error(fmt::format("'{}' cannot be null or empty. Correct the settings file '{}'", field,
                      _sourceSettings));
}

void DateTimeService::CheckSettings() {
    if (_settings->Short.empty()) {
        SettingsError("Short");
    }
    if (_settings->Average.empty()) {
        SettingsError("Average");
    }
}

DateTimeOffset DateTimeService::GetNow() {
    if (_settings->Debug) {
        Debug("DateTimeOffset now '" + _clock().ToString() + "'");
    }
    return _clock();
}

std::int64_t DateTimeService::GetNowUnixTime() {
    if (_settings->Debug) {
        Debug("DateTimeOffset now unix time '" + std::to_string(_clock().ToUnixTimeSeconds()) +
              "'");
    }
    return _clock().ToUnixTimeSeconds();
}

// With now at 1000, a nextTime of 1060 gives 60, while 1000 or less gives 0.
std::int64_t DateTimeService::GetTimeLeft(std::int64_t nextTime) {
    const std::int64_t now = GetNowUnixTime();
    // Compared before subtracting, so a moment far in the past cannot overflow.
    return nextTime > now ? nextTime - now : 0;
}

std::optional<std::string_view> DateTimeService::GetFormatLocalization(
    FormatTime formatTime, FormatLocalization formatLocalization) {
    const auto& labels =
        formatLocalization == FormatLocalization::Average ? _settings->Average : _settings->Short;
    // The first entry of a unit wins. The returned view points into the settings' own string, not
    // a copy.
    for (const FormatLocalizationData& entry : labels) {
        if (entry.Type == formatTime) {
            return entry.Key;
        }
    }
    return std::nullopt;
}

}  // namespace norix
