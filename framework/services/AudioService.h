#pragma once
// The audio service: applies the stored volumes to the mixer at start, and turns a 0-to-1
// volume into decibels, applies and stores it. The stored value is the decibels, so a restart
// restores the exact level.

#include <string>

#include "engine/audio/AudioMixer.h"
#include "framework/core/ServiceBase.h"
#include "framework/persistence/IPreferencesService.h"
#include "framework/services/AudioSettings.h"
#include "framework/services/IAudioService.h"

namespace norix {

class AudioService final : public ServiceBase, public IAudioService {
public:
    // Loads "Norix/AudioSettings".
    AudioService();

    void Inject() override;
    void CheckSettings() override;
    void ChangeAudio(AudioMixerType type, float volume) override;
    float GetAudio(AudioMixerType type) const override;

    // The decibels of a 0-to-1 volume under these settings.
    static float ToDecibels(const AudioSettings& settings, float volume);
    // The 0-to-1 volume of a level in decibels: its inverse (0 at or below Mute).
    static float ToVolume(const AudioSettings& settings, float decibels);

protected:
    void Init() override;

private:
    std::string KeyOf(AudioMixerType type) const;
    engine::AudioMixer* Mixer() const;
    void SettingsError(std::string_view field);

    const std::string _sourceSettings = "Norix/AudioSettings";
    const AudioSettings* _settings;
    IPreferencesService* _preferences = nullptr;
};

}  // namespace norix
