#pragma once
// The volumes of the mixer groups, set on a 0-to-1 scale and kept across runs.

#include "framework/core/INorixService.h"
#include "framework/services/AudioMixerType.h"

namespace norix {

class IAudioService : public virtual INorixService {
public:
    // 0 is silence; above it the scale runs from the settings' MinValue to MaxValue decibels.
    virtual void ChangeAudio(AudioMixerType type, float volume) = 0;
    // The group's volume on the same scale, as the mixer has it now (0 when there is none).
    virtual float GetAudio(AudioMixerType type) const = 0;
};

}  // namespace norix
