#pragma once
// A mixer group under the player's control and its volume (decibels) while none is stored.

#include "framework/services/AudioMixerType.h"

namespace norix {

struct MixerData {
    AudioMixerType Type = AudioMixerType::Master;
    float Default = 0.0f;

    template <class V>
    void Reflect(V& v) {
        v("Type", Type);
        v("Default", Default);
    }
};

}  // namespace norix
