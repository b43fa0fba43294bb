#pragma once
// An audio mixer asset (Assets/Resources/Audio/MainMixer.json): a tree of groups and the
// parameters it exposes by name, each driving one group's volume in decibels.
//
//   { "$type": "AudioMixer",
//     "groups": [ { "name": "Master", "volume": 0 }, { "name": "Music", "parent": "Master" } ],
//     "exposedParameters": [ { "name": "Music", "group": "Music" } ] }

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioMixerGroup.h"
#include "engine/scene/Asset.h"

namespace engine {

struct ExposedMixerParameter {
    std::string name;
    std::string group;

    template <class V>
    void Reflect(V& v) {
        v("name", name);
        v("group", group);
    }
};

class AudioMixer final : public Asset {
public:
    static constexpr float kMinDecibels = -80.0f;
    static constexpr float kMaxDecibels = 20.0f;

    // Sets an exposed parameter, clamped to -80..20 dB; false when the mixer exposes no
    // parameter of that name (nothing changes).
    bool SetFloat(std::string_view name, float decibels);
    std::optional<float> GetFloat(std::string_view name) const;

    AudioMixerGroup* FindGroup(std::string_view name);
    // The first group without a parent; null for a mixer without groups.
    AudioMixerGroup* MasterGroup();
    const std::vector<AudioMixerGroup>& Groups();

    // Grows with every level change of any mixer, so sources know when to recompute gains.
    static std::uint64_t Version() { return _version; }

    template <class V>
    void Reflect(V& v) {
        v("groups", _groups);
        v("exposedParameters", _exposed);
        _built = false;
    }

private:
    void Build();
    const ExposedMixerParameter* FindParameter(std::string_view name) const;

    std::vector<AudioMixerGroup> _groups;
    std::vector<ExposedMixerParameter> _exposed;
    bool _built = false;
    static inline std::uint64_t _version = 0;
};

}  // namespace engine
