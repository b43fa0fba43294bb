/*
 * Turns a stored path into a pointer to a mixer group when it is first asked for, and moves such
 * references through JSON and cloning. Get first takes the text before the last slash as a mixer
 * and the rest as a group, then falls back to the whole path as a mixer and its master group.
 */
#include "engine/audio/AudioMixerGroupRef.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Console.h"
#include "engine/scene/Resources.h"

namespace engine {

namespace {

AudioMixer* LoadMixer(std::string_view path) {
    if (path.empty() || !Resources::HasCurrent()) {
        return nullptr;
    }
    return dynamic_cast<AudioMixer*>(Resources::Current().LoadAsset(path, true));
}

}  // namespace

AudioMixerGroupRef::AudioMixerGroupRef(AudioMixerGroup& group) : _group(&group), _resolved(true) {}

AudioMixerGroup* AudioMixerGroupRef::Get() const {
    if (_resolved) {
        return _group;
    }
    if (_path.empty()) {
        return nullptr;  // not resolved yet: a path may still be given
    }
    // Set before the search, so a path that fails is reported once and later calls return null at
    // once.
    _resolved = true;
    // "Audio/MainMixer/SoundFx" splits at index 15 into the mixer "Audio/MainMixer" and the group
    // "SoundFx".
    const std::size_t slash = _path.rfind('/');
    if (slash != std::string::npos) {
        if (AudioMixer* mixer = LoadMixer(std::string_view(_path).substr(0, slash))) {
            _group = mixer->FindGroup(std::string_view(_path).substr(slash + 1));
        }
    }
    if (_group == nullptr) {
        if (AudioMixer* mixer = LoadMixer(_path)) {
            _group = mixer->MasterGroup();
        }
    }
    if (_group == nullptr) {
        Console::Error(fmt::format("Audio mixer group '{}' not found", _path));
    }
    return _group;
}

void FieldCodec<AudioMixerGroupRef>::Read(const nlohmann::json& json, AudioMixerGroupRef& ref,
                                          JsonReadContext&) {
    if (json.is_null()) {
        ref = AudioMixerGroupRef();
    } else if (json.is_string()) {
        // The new reference starts unresolved, which drops a group found for the old path.
        ref = AudioMixerGroupRef(json.get<std::string>());
    }
}

void FieldCodec<AudioMixerGroupRef>::Write(nlohmann::json& json, const AudioMixerGroupRef& ref,
                                           JsonWriteContext&) {
    if (!ref.Path().empty()) {
        json = ref.Path();
    } else {
        // A reference made from a group object has no path, so it is written as null too.
        json = nullptr;
    }
}

void FieldCodec<AudioMixerGroupRef>::Clone(const AudioMixerGroupRef& source,
                                           AudioMixerGroupRef& target, CloneContext&) {
    target = source;
}

}  // namespace engine
