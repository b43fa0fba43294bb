#pragma once
// The vibration service: reads the stored switch once at start; on Android it drives the
// vibrator that the platform bridge opens, everywhere it writes what it would do to the debug
// log with the platform's name.

#include <functional>
#include <memory>
#include <string>

#include "framework/core/ServiceBase.h"
#include "framework/persistence/IPreferencesService.h"
#include "framework/services/IVibrationService.h"
#include "framework/services/IVibrator.h"
#include "framework/services/PlatformInfo.h"
#include "framework/services/VibrationSettings.h"

namespace norix {

class VibrationService final : public ServiceBase, public IVibrationService {
public:
    using VibratorBridge = std::function<std::unique_ptr<IVibrator>()>;

    // Loads "Norix/VibrationSettings", on the platform this build runs on. This build carries no
    // Android bridge, so only the log lines remain.
    VibrationService();
    // `openVibrator` is asked once, at Init and only on Android.
    VibrationService(PlatformInfo platform, VibratorBridge openVibrator);

    void Inject() override;
    void CheckSettings() override;
    void Vibrate(VibrationType type) override;
    void Cancel() override;

protected:
    void Init() override;

private:
    std::int64_t DurationOf(VibrationType type) const;

    const std::string _sourceSettings = "Norix/VibrationSettings";
    const VibrationSettings* _settings;
    IPreferencesService* _preferences = nullptr;
    PlatformInfo _platform;
    VibratorBridge _openVibrator;
    std::unique_ptr<IVibrator> _vibrator;
    bool _isEnable = false;
};

}  // namespace norix
