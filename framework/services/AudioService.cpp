/*
 * Keeps each group's level in decibels in the mixer and the preferences, and converts to and from
 * 0-to-1 volumes at the public calls. `Inject` has to run before `Init`: without the preferences,
 * `Init` applies the defaults in place of the stored levels. `ChangeAudio` writes to both mixer
 * and preferences, while `GetAudio` reads the mixer alone. A missing mixer or preferences service
 * is tolerated throughout.
 */
#include "framework/services/AudioService.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "framework/core/ResourcesExtensions.h"
#include "framework/core/Service.h"
#include "framework/core/StringExtensions.h"
#include "framework/services/CompositeFormat.h"

namespace norix {

namespace {

const AudioSettings& Defaults() {
    static const AudioSettings defaults;
    return defaults;
}

}  // namespace

AudioService::AudioService()
    : _settings(ResourcesExtensions::LoadResources<AudioSettings>(_sourceSettings)) {
    if (_settings == nullptr) {
        _settings = &Defaults();
    }
}

void AudioService::Inject() {
    _preferences = GetService<IPreferencesService>();
}

void AudioService::SettingsError(std::string_view field) {
    Error(fmt::format("'{}' cannot be null or empty. Correct the settings file '{}'", field,
                      _sourceSettings));
}

// Reports every empty field in one pass rather than stopping at the first.
void AudioService::CheckSettings() {
    if (_settings->PrefsKey.empty()) {
        SettingsError("PrefsKey");
    }
    if (!_settings->Mixer.IsSet()) {
        SettingsError("Mixer");
    }
    if (_settings->MixerData.empty()) {
        SettingsError("MixerData");
    }
}

// The member's name is part of the key, so renaming one loses the volume players have stored under
// it.
std::string AudioService::KeyOf(AudioMixerType type) const {
    return _settings->PrefsKey + StringExtensions::ToText(type);
}

engine::AudioMixer* AudioService::Mixer() const {
    engine::AudioMixerGroup* group = _settings->Mixer.Get();
    return group != nullptr ? &group->Mixer() : nullptr;
}

// Zero jumps to `Mute`; anything else is linear between `MinValue` and `MaxValue`. With the
// default scale 0.5 gives -60 + 0.5 * 60 = -30, and a negative volume is clamped to -60, not
// muted.
float AudioService::ToDecibels(const AudioSettings& settings, float volume) {
    if (volume == 0.0f) {
        return settings.Mute;
    }
    return settings.MinValue +
           std::clamp(volume, 0.0f, 1.0f) * (settings.MaxValue - settings.MinValue);
}

float AudioService::ToVolume(const AudioSettings& settings, float decibels) {
    // The second test also prevents a division by zero on a flat scale. With the defaults -30
    // reads back as 30 / 60 = 0.5, and -70, above `Mute` but below `MinValue`, is clamped to 0.
    if (decibels <= settings.Mute || settings.MaxValue <= settings.MinValue) {
        return 0.0f;
    }
    return std::clamp((decibels - settings.MinValue) / (settings.MaxValue - settings.MinValue),
                      0.0f, 1.0f);
}

float AudioService::GetAudio(AudioMixerType type) const {
    const engine::AudioMixer* mixer = Mixer();
    if (mixer == nullptr) {
        return 0.0f;
    }
    const std::optional<float> decibels = mixer->GetFloat(StringExtensions::ToText(type));
    return decibels ? ToVolume(*_settings, *decibels) : 0.0f;
}

void AudioService::Init() {
    engine::AudioMixer* mixer = Mixer();
    for (const MixerData& entry : _settings->MixerData) {
        // `Default` is in decibels like the stored value, so neither goes through `ToDecibels`.
        const float decibels = _preferences != nullptr
                                   ? _preferences->LoadFloat(KeyOf(entry.Type), entry.Default)
                                   : entry.Default;
        if (mixer != nullptr) {
            mixer->SetFloat(StringExtensions::ToText(entry.Type), decibels);
        }
    }
}

void AudioService::ChangeAudio(AudioMixerType type, float volume) {
    const auto& entries = _settings->MixerData;
    const auto entry = std::find_if(entries.begin(), entries.end(),
                                    [type](const MixerData& data) { return data.Type == type; });
    // Without an entry there is no group to change; acting anyway would silence Master.
    if (entry == entries.end()) {
        Error("No 'MixerData' entry for '" + StringExtensions::ToText(type) +
              "'. Correct the settings file '" + _sourceSettings + "'");
        return;
    }
    const float decibels = ToDecibels(*_settings, volume);
    if (engine::AudioMixer* mixer = Mixer()) {
        mixer->SetFloat(StringExtensions::ToText(entry->Type), decibels);
    }
    // Stored even without a mixer, so the choice is there for the next `Init`.
    if (_preferences != nullptr) {
        _preferences->SaveFloat(KeyOf(entry->Type), decibels);
    }
    if (_settings->Debug) {
        Debug(CompositeFormat::Format("Change audio '{0}', value '{1}'", entry->Type, volume));
    }
}

}  // namespace norix
