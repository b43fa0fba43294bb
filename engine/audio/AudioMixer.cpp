/*
 * Links mixer groups into trees by name, multiplies gains along them and sets volumes through
 * exposed parameters. Files name parents as text, so Build turns the names into pointers on the
 * first call to Groups, FindGroup or MasterGroup. Those pointers lead into _groups and hold only
 * while its elements stay where they are.
 */
#include "engine/audio/AudioMixer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/Decibels.h"
#include "engine/core/Console.h"

namespace engine {

float AudioMixerGroup::Gain() const {
    return DecibelsToGain(_volume);
}

// Multiplies this group's gain by those of its ancestors, so 0.5 under a parent at 0.5 gives 0.25.
// Before Build has set _mixer, only the group's own gain counts.
float AudioMixerGroup::ChainGain() const {
    float gain = 1.0f;
    // Bounded by the group count, so a parent loop in a broken file cannot hang.
    std::size_t steps = _mixer != nullptr ? _mixer->Groups().size() : 1;
    for (const AudioMixerGroup* group = this; group != nullptr && steps-- > 0;
         group = group->_parentGroup) {
        gain *= group->Gain();
    }
    return gain;
}

void AudioMixer::Build() {
    // Set before the work, because FindGroup below calls Build while this is false and would
    // recurse without end.
    _built = true;
    for (AudioMixerGroup& group : _groups) {
        group._mixer = this;
        group._parentGroup = nullptr;
    }
    for (AudioMixerGroup& group : _groups) {
        if (group._parent.empty()) {
            continue;
        }
        AudioMixerGroup* parent = FindGroup(group._parent);
        // A group with an unknown parent, or naming itself, is reported and stays at the top of
        // its own tree.
        if (parent == nullptr || parent == &group) {
            Console::Error(fmt::format("Audio mixer group '{}' names an unknown parent '{}'",
                                       group._name, group._parent));
            continue;
        }
        group._parentGroup = parent;
    }
    for (const ExposedMixerParameter& parameter : _exposed) {
        if (FindGroup(parameter.group) == nullptr) {
            Console::Error(fmt::format("Audio mixer parameter '{}' names an unknown group '{}'",
                                       parameter.name, parameter.group));
        }
    }
}

const std::vector<AudioMixerGroup>& AudioMixer::Groups() {
    if (!_built) {
        Build();
    }
    return _groups;
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) {
    if (!_built) {
        Build();
    }
    for (AudioMixerGroup& group : _groups) {
        if (group._name == name) {
            return &group;
        }
    }
    return nullptr;
}

AudioMixerGroup* AudioMixer::MasterGroup() {
    if (!_built) {
        Build();
    }
    for (AudioMixerGroup& group : _groups) {
        // The first parentless group in list order wins when there are several.
        if (group._parentGroup == nullptr) {
            return &group;
        }
    }
    return nullptr;
}

const ExposedMixerParameter* AudioMixer::FindParameter(std::string_view name) const {
    for (const ExposedMixerParameter& parameter : _exposed) {
        if (parameter.name == name) {
            return &parameter;
        }
    }
    return nullptr;
}

bool AudioMixer::SetFloat(std::string_view name, float decibels) {
    const ExposedMixerParameter* parameter = FindParameter(name);
    AudioMixerGroup* group = parameter != nullptr ? FindGroup(parameter->group) : nullptr;
    if (group == nullptr) {
        return false;
    }
    // NaN is tested apart because clamp would let it through; it becomes the lowest volume.
    group->_volume =
        std::isnan(decibels) ? kMinDecibels : std::clamp(decibels, kMinDecibels, kMaxDecibels);
    // Counts each accepted call, even one that leaves the volume unchanged; a refused name returns
    // before it.
    ++_version;
    return true;
}

std::optional<float> AudioMixer::GetFloat(std::string_view name) const {
    const ExposedMixerParameter* parameter = FindParameter(name);
    if (parameter == nullptr) {
        return std::nullopt;
    }
    // Searches by name directly, since FindGroup may build the links and so cannot be called from
    // a const method.
    for (const AudioMixerGroup& group : _groups) {
        if (group._name == parameter->group) {
            return group._volume;
        }
    }
    return std::nullopt;
}

}  // namespace engine
