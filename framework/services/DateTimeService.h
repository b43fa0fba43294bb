#pragma once
// The date-time service: reads the wall clock (with the device's offset) and picks the
// translation keys of the unit labels from its settings.

#include <string>

#include "framework/core/ServiceBase.h"
#include "framework/services/DateTimeSettings.h"
#include "framework/services/IDateTimeService.h"

namespace norix {

class DateTimeService final : public ServiceBase, public IDateTimeService {
public:
    using Clock = DateTimeOffset (*)();

    // Loads "Norix/DateTimeSettings".
    DateTimeService();
    explicit DateTimeService(Clock clock);

    void CheckSettings() override;

    DateTimeOffset GetNow() override;
    std::int64_t GetNowUnixTime() override;
    std::int64_t GetTimeLeft(std::int64_t nextTime) override;
    std::optional<std::string_view> GetFormatLocalization(
        FormatTime formatTime, FormatLocalization formatLocalization) override;

private:
    void SettingsError(std::string_view field);

    const std::string _sourceSettings = "Norix/DateTimeSettings";
    const DateTimeSettings* _settings;
    Clock _clock;
};

}  // namespace norix
