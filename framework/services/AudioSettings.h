#pragma once
// Settings of the audio service ("Norix/AudioSettings"): the mixer (through one of its groups),
// the decibel scale a 0-to-1 volume maps to, and the groups under control with their defaults.

#include <string>
#include <vector>

#include "engine/audio/AudioMixerGroupRef.h"
#include "engine/scene/Asset.h"
#include "framework/core/INorixSettings.h"
#include "framework/services/MixerData.h"

namespace norix {

class AudioSettings final : public engine::Asset, public INorixSettings {
public:
    bool Debug = false;
    // Prefix of the stored volumes: "AudioSettings" + "Music" is the key of the music volume.
    std::string PrefsKey = "AudioSettings";
    engine::AudioMixerGroupRef Mixer;
    float Mute = -80.0f;      // a request of exactly 0
    float MinValue = -60.0f;  // just above 0
    float MaxValue = 0.0f;    // at 1
    std::vector<norix::MixerData> MixerData{{AudioMixerType::Master, 0.0f},
                                            {AudioMixerType::Music, -10.0f},
                                            {AudioMixerType::SoundFx, -5.0f},
                                            {AudioMixerType::UI, -5.0f}};

    template <class V>
    void Reflect(V& v) {
        v("Debug", Debug);
        v("PrefsKey", PrefsKey);
        v("Mixer", Mixer);
        v("Mute", Mute);
        v("MinValue", MinValue);
        v("MaxValue", MaxValue);
        v("MixerData", MixerData);
    }
};

}  // namespace norix
