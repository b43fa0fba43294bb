/*
 * Turns a vibration strength into a duration from the settings and sends it to the platform's
 * vibrator, if there is one. Inject must precede Init, which reads the on/off switch and opens the
 * vibrator; Vibrate and Cancel then work from that state. The switch is not read again, so a later
 * change in the preferences has no effect on this object.
 */
#include "framework/services/VibrationService.h"

#include <utility>

#include "framework/core/ResourcesExtensions.h"
#include "framework/core/Service.h"
#include "framework/core/StringExtensions.h"

namespace norix {

namespace {

const VibrationSettings& Defaults() {
    static const VibrationSettings defaults;
    return defaults;
}

}  // namespace

// This bridge hands back an empty pointer, so _vibrator stays null even on Android.
VibrationService::VibrationService()
    : VibrationService(PlatformInfo::Current(), [] { return std::unique_ptr<IVibrator>(); }) {}

VibrationService::VibrationService(PlatformInfo platform, VibratorBridge openVibrator)
    : _settings(ResourcesExtensions::LoadResources<VibrationSettings>(_sourceSettings)),
      _platform(platform),
      _openVibrator(std::move(openVibrator)) {
    if (_settings == nullptr) {
        _settings = &Defaults();
    }
}

void VibrationService::Inject() {
    _preferences = GetService<IPreferencesService>();
}

void VibrationService::CheckSettings() {
    if (_settings->VibrationData.empty()) {
        Error("'VibrationData' cannot be null or empty. Correct the settings file '" +
              _sourceSettings + "'");
    }
}

void VibrationService::Init() {
    _isEnable = _preferences != nullptr
                    ? _preferences->LoadBool(_settings->PrefsKey, _settings->IsEnableDefault)
                    : _settings->IsEnableDefault;
    // Calling an empty std::function throws, so the bridge is tested first.
    if (_platform.IsAndroid && _openVibrator) {
        _vibrator = _openVibrator();
    }
}

// The first matching entry wins when a type is listed twice; a type with no entry gives 0, which
// Vibrate still passes on.
std::int64_t VibrationService::DurationOf(VibrationType type) const {
    for (const VibrationData& entry : _settings->VibrationData) {
        if (entry.Type == type) {
            return entry.Milliseconds;
        }
    }
    return 0;
}

void VibrationService::Vibrate(VibrationType type) {
    if (!_isEnable) {
        return;
    }
    if (_platform.IsAndroid && _vibrator != nullptr) {
        _vibrator->Vibrate(DurationOf(type));
    }
    if (_settings->Debug) {
        Debug("Start vibration '" + StringExtensions::ToText(type) + "' on platform '" +
              std::string(_platform.Name) + "'");
    }
}

void VibrationService::Cancel() {
    if (!_isEnable) {
        return;
    }
    if (_platform.IsAndroid && _vibrator != nullptr) {
        _vibrator->Cancel();
    }
    if (_settings->Debug) {
        Debug("Cancel vibration on platform '" + std::string(_platform.Name) + "'");
    }
}

}  // namespace norix
