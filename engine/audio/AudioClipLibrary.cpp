/*
 * Finds, decodes and caches clips by resources path. Load normalises the slashes and looks in the
 * map first; only a miss checks the path, probes the disk and decodes. The outcome is stored even
 * when it is null, so a refused path or a failed decode is not tried again until Clear empties the
 * map.
 */
#include "engine/audio/AudioClipLibrary.h"

#include <fmt/format.h>

#include <algorithm>
#include <system_error>

#include "engine/core/Console.h"

namespace engine {

namespace {

// Paths stay inside the resources folder.
bool Safe(std::string_view path) {
    // Joining a path with a leading slash to the root would discard the root.
    if (path.empty() || path.front() == '/') {
        return false;
    }
    std::size_t start = 0;
    // Running up to and including the full length catches a trailing slash: "Sounds/" yields
    // "Sounds" and then an empty part, which is refused.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
        start = end + 1;
    }
    return true;
}

}  // namespace

AudioClipLibrary::AudioClipLibrary(std::filesystem::path resourcesRoot)
    : _root(std::move(resourcesRoot)) {}

std::shared_ptr<AudioClip> AudioClipLibrary::Load(std::string_view rawPath) {
    std::string path(rawPath);
    // Comes before the lookup and the check, so both slash styles share one entry and ".." is
    // found behind either.
    std::replace(path.begin(), path.end(), '\\', '/');
    if (const auto it = _clips.find(path); it != _clips.end()) {
        return it->second;
    }
    std::shared_ptr<AudioClip> clip;
    if (!Safe(path)) {
        Console::Error(fmt::format("Audio clip path '{}' leaves the resources folder", path));
    } else {
        const bool named = path.ends_with(".wav") || path.ends_with(".ogg");
        std::error_code ec;
        std::filesystem::path found;
        for (const char* extension : {".wav", ".ogg"}) {
            const std::filesystem::path candidate =
                named ? _root / path : _root / (path + extension);
            // With the error code overload, a path that cannot be examined counts as absent
            // instead of throwing.
            if (std::filesystem::is_regular_file(candidate, ec)) {
                found = candidate;
                break;
            }
        }
        if (found.empty()) {
            Console::Error(
                fmt::format("Audio clip '{}' not found under '{}'", path, _root.string()));
        } else {
            clip = AudioClip::LoadFile(found, std::filesystem::path(path).stem().string());
            if (clip) {
                // The path is kept as requested, extension included, so "Sounds/Boom" and
                // "Sounds/Boom.wav" are separate entries with separate clips.
                clip->_resourcePath = path;
            }
        }
    }
    _clips.emplace(std::move(path), clip);
    return clip;
}

}  // namespace engine
