#pragma once
// Counts whole seconds of play on physics steps, keeps the total in the saved progress and
// reports each completed minute of total play time to analytics. Seconds the game clock does not
// count are not play time, and missed seconds are never caught up.

#include <cstdint>
#include <memory>
#include <string>

#include "framework/core/FixedTimer.h"
#include "framework/core/IFixedTickable.h"
#include "framework/core/ServiceBase.h"
#include "framework/persistence/ISaveLoadService.h"
#include "framework/persistence/ISavedProgress.h"
#include "framework/sdk/IAppMetricaService.h"
#include "game/core/ProgressData.h"
#include "game/services/IStatisticsService.h"
#include "game/services/PlayTimeData.h"
#include "game/services/StatisticsSettings.h"

namespace game {

class StatisticsService final : public norix::ServiceBase,
                                public IStatisticsService,
                                public norix::ISavedProgress<ProgressData>,
                                public norix::IFixedTickable {
public:
    // Loads "Services/StatisticsSettings"; the first tick is due at once.
    StatisticsService();

    void Inject() override;
    // No allocation and no look-up unless a second is counted.
    void FixedTick() override;
    void UpdateProgress(ProgressData& data) override;

protected:
    void Init() override;

private:
    void PlayTimeTick(norix::FixedTimer::Callback callback);
    PlayTimeData GetPlayTimeData() const;

    const std::string _sourceSettings = "Services/StatisticsSettings";
    // Without the asset its constructor defaults apply.
    std::unique_ptr<StatisticsSettings> _defaultSettings;
    const StatisticsSettings* _settings;
    norix::ISaveLoadService<ProgressData>* _saveLoad = nullptr;
    norix::IAppMetricaService* _appMetrica = nullptr;
    norix::FixedTimer _playTimeTimer{0.0f};
    std::int64_t _playTimeSec = 0;
};

}  // namespace game
