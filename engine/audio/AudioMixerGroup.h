#pragma once
// One group of an audio mixer (Master, Music, SoundFx, UI): a volume in decibels and the group
// it feeds. What a source sends to a group is heard at the product of the gains of the group
// and of every group above it.

#include <string>

namespace engine {

class AudioMixer;

class AudioMixerGroup {
public:
    const std::string& Name() const { return _name; }
    const std::string& ParentName() const { return _parent; }
    AudioMixerGroup* Parent() const { return _parentGroup; }
    AudioMixer& Mixer() const { return *_mixer; }

    float Volume() const { return _volume; }
    // The gain of this group alone, and of its whole chain up to the top.
    float Gain() const;
    float ChainGain() const;

    template <class V>
    void Reflect(V& v) {
        v("name", _name);
        v("parent", _parent);
        v("volume", _volume);
    }

private:
    friend class AudioMixer;

    std::string _name;
    std::string _parent;   // empty for the top group
    float _volume = 0.0f;  // decibels
    AudioMixerGroup* _parentGroup = nullptr;
    AudioMixer* _mixer = nullptr;
};

}  // namespace engine
