#pragma once
// A sound: 16-bit samples in memory, decoded from a WAV or OGG file under Assets/Resources or
// made by code (a component that synthesises its own tone). Uploaded to OpenAL on first play
// while a device is open; without one it is still a complete clip with its length and samples.
// In files a clip field holds the clip's resources path without extension ("Sounds/Explosion").

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Reflection.h"

namespace engine {

class AudioClip {
public:
    AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int sampleRate);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // Interleaved samples from -1 to 1; values outside are clipped.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::span<const float> samples,
                                                  int channels, int sampleRate);
    // A WAV or OGG file (by its extension, else by its first bytes); null after one error line.
    static std::shared_ptr<AudioClip> LoadFile(const std::filesystem::path& file, std::string name);
    // Assets/Resources/<path>.wav or .ogg, shared through the running audio module.
    static std::shared_ptr<AudioClip> Load(std::string_view resourcesPath);

    const std::string& Name() const { return _name; }
    // Where a clip loaded by path came from; empty for clips made by code.
    const std::string& ResourcePath() const { return _resourcePath; }
    int Channels() const { return _channels; }
    int SampleRate() const { return _sampleRate; }
    std::size_t Frames() const { return _samples.size() / static_cast<std::size_t>(_channels); }
    float Length() const { return static_cast<float>(Frames()) / static_cast<float>(_sampleRate); }
    std::span<const std::int16_t> Samples() const { return _samples; }

    // The OpenAL buffer for the open device, made on first use; 0 while no device is open.
    unsigned Buffer() const;

private:
    friend class AudioClipLibrary;

    std::string _name;
    std::string _resourcePath;
    std::vector<std::int16_t> _samples;
    int _channels;
    int _sampleRate;
    mutable unsigned _buffer = 0;
    mutable std::uint32_t _bufferGeneration = 0;
};

template <>
struct FieldCodec<std::shared_ptr<AudioClip>> {
    static void Read(const nlohmann::json& json, std::shared_ptr<AudioClip>& clip,
                     JsonReadContext& context);
    static void Write(nlohmann::json& json, const std::shared_ptr<AudioClip>& clip,
                      JsonWriteContext& context);
    static void Clone(const std::shared_ptr<AudioClip>& source, std::shared_ptr<AudioClip>& target,
                      CloneContext& context);
};

}  // namespace engine
