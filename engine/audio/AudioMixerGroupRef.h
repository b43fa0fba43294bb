#pragma once
// A field that names a mixer group: in files "Audio/MainMixer/SoundFx" (the mixer's resources
// path, then the group), or the mixer's path alone for its top group. Resolved on first use
// through the running engine's resources; the group then lives as long as the run.

#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Reflection.h"

namespace engine {

class AudioMixerGroup;

class AudioMixerGroupRef {
public:
    AudioMixerGroupRef() = default;
    explicit AudioMixerGroupRef(std::string path) : _path(std::move(path)) {}
    AudioMixerGroupRef(AudioMixerGroup& group);

    const std::string& Path() const { return _path; }
    bool IsSet() const { return !_path.empty() || _group != nullptr; }
    // Null when unset or when the path names no group (reported once).
    AudioMixerGroup* Get() const;

private:
    std::string _path;
    mutable AudioMixerGroup* _group = nullptr;
    mutable bool _resolved = false;
};

template <>
struct FieldCodec<AudioMixerGroupRef> {
    static void Read(const nlohmann::json& json, AudioMixerGroupRef& ref, JsonReadContext&);
    static void Write(nlohmann::json& json, const AudioMixerGroupRef& ref, JsonWriteContext&);
    static void Clone(const AudioMixerGroupRef& source, AudioMixerGroupRef& target, CloneContext&);
};

}  // namespace engine
