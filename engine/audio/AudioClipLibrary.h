#pragma once
// Clips loaded by resources path, each decoded once and shared by every source that plays it.
// A path that names no file is reported once and answers none from then on.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioClipLibrary {
public:
    explicit AudioClipLibrary(std::filesystem::path resourcesRoot);

    // "Sounds/Explosion" finds Sounds/Explosion.wav, then .ogg; a path with either extension
    // is taken as it is.
    std::shared_ptr<AudioClip> Load(std::string_view path);
    void Clear() { _clips.clear(); }

private:
    std::filesystem::path _root;
    std::unordered_map<std::string, std::shared_ptr<AudioClip>> _clips;
};

}  // namespace engine
