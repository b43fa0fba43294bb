/*
 * Drives a timer from FixedTick, and each timer callback adds one second to a total that Init
 * restores and UpdateProgress saves. Init must run before the first tick, since it overwrites the
 * total.
 */
#include "game/services/StatisticsService.h"

#include <fmt/format.h>

#include "framework/core/ResourcesExtensions.h"

namespace game {

namespace {
constexpr std::int64_t kSecondsPerMinute = 60;
}

StatisticsService::StatisticsService()
    : _settings(norix::ResourcesExtensions::LoadResources<StatisticsSettings>(_sourceSettings)) {
    if (_settings == nullptr) {
        _defaultSettings = std::make_unique<StatisticsSettings>();
        _settings = _defaultSettings.get();
    }
}

void StatisticsService::Inject() {
    _saveLoad = GetService<norix::ISaveLoadService<ProgressData>>();
    _appMetrica = GetService<norix::IAppMetricaService>();
}

void StatisticsService::Init() {
    _playTimeSec = _saveLoad != nullptr ? _saveLoad->GetProgressData().PlayTimeSec : 0;
}

void StatisticsService::UpdateProgress(ProgressData& data) {
    data.PlayTimeSec = _playTimeSec;
}

void StatisticsService::FixedTick() {
    _playTimeTimer.Update([this](norix::FixedTimer::Callback callback) { PlayTimeTick(callback); });
}

void StatisticsService::PlayTimeTick(norix::FixedTimer::Callback callback) {
    ++_playTimeSec;
    if (_settings->Debug) {
        Debug(fmt::format("Update '{}' {}", "_playTimeSec", _playTimeSec));
    }
    // Tested after the increment, so the event goes out when the total reaches 60, 120 and so on,
    // counted across runs.
    if (_playTimeSec % kSecondsPerMinute == 0 && _appMetrica != nullptr) {
        _appMetrica->SendEvent(GetPlayTimeData());
    }
    // The 1.0f matches the single second added above; change both together.
    callback(1.0f);
}

PlayTimeData StatisticsService::GetPlayTimeData() const {
    // Integer division drops the started minute: 119 seconds give 1, 120 give 2.
    return PlayTimeData{_playTimeSec / kSecondsPerMinute};
}

}  // namespace game
