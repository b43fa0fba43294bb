/*
 * Builds clips from float samples or sound files, uploads them to OpenAL on demand and names them
 * by path in JSON. File bytes go through AudioClipDecoder into the constructor, which settles the
 * limits on channels and rate that the rest relies on. The samples stay in memory for the clip's
 * whole life, and the OpenAL buffer is only a cache of them. That cache counts while its stamped
 * generation equals AudioDevice's, so Buffer can rebuild it after the device is replaced.
 */
#include "engine/audio/AudioClip.h"

#include <AL/al.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

#include "engine/audio/AudioClipDecoder.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Console.h"
#include "engine/scene/Resources.h"

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int channels,
                     int sampleRate)
    : _name(std::move(name)),
      _samples(std::move(samples)),
      _channels(std::clamp(channels, 1, 2)),
      _sampleRate(std::max(sampleRate, 1)) {
    // Drops a trailing partial frame, so that Frames() is exact: 5 stereo samples become 5 / 2 * 2
    // = 4. The clamp above keeps the divisor at 1 or 2.
    _samples.resize(_samples.size() / static_cast<std::size_t>(_channels) * _channels);
}

AudioClip::~AudioClip() {
    // A buffer name means something only to the device that made it. After a change of device the
    // same number may belong to another clip's buffer, so a stale one is left alone.
    if (_buffer != 0 && _bufferGeneration == AudioDevice::CurrentGeneration()) {
        alDeleteBuffers(1, &_buffer);
    }
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::span<const float> samples,
                                                  int channels, int sampleRate) {
    std::vector<std::int16_t> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), [](float value) {
        // The finite test comes first because clamp lets NaN through and lround has no defined
        // result for it; NaN and infinities become silence. Otherwise 1.0 gives 32767, -1.0 gives
        // -32767 and 3.0 is clipped to 32767.
        return std::isfinite(value) ? static_cast<std::int16_t>(
                                          std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f))
                                    : std::int16_t{0};
    });
    return std::make_shared<AudioClip>(std::move(name), std::move(pcm), channels, sampleRate);
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::filesystem::path& file,
                                               std::string name) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Console::Error(fmt::format("Audio clip '{}' cannot be read", file.string()));
        return nullptr;
    }
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    std::string extension = file.extension().string();
    // Lower-cased so that ".OGG" matches too; the unsigned char parameter keeps tolower away from
    // negative values, which it does not accept.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Either known extension decides alone. Under another extension the first four bytes do, with
    // the size tested before they are read, and whatever is not Ogg goes to the WAV decoder.
    const bool ogg = extension == ".ogg" || (extension != ".wav" && bytes.size() >= 4 &&
                                             std::memcmp(bytes.data(), "OggS", 4) == 0);
    DecodedAudio decoded;
    std::string error;
    const bool ok = ogg ? AudioClipDecoder::DecodeOgg(bytes, decoded, error)
                        : AudioClipDecoder::DecodeWav(bytes, decoded, error);
    if (!ok) {
        Console::Error(fmt::format("Audio clip '{}' cannot be decoded: {}", file.string(), error));
        return nullptr;
    }
    return std::make_shared<AudioClip>(std::move(name), std::move(decoded.samples),
                                       decoded.channels, decoded.sampleRate);
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view resourcesPath) {
    if (AudioModule* module = AudioModule::Current()) {
        return module->Clips().Load(resourcesPath);
    }
    if (!Resources::HasCurrent()) {
        Console::Error(
            fmt::format("Audio clip '{}' asked for with no resources folder", resourcesPath));
        return nullptr;
    }
    // With no module running, the library lives for this call only, so each such load decodes
    // afresh; the returned pointer keeps the clip alive after it.
    AudioClipLibrary uncached(Resources::Current().Root());
    return uncached.Load(resourcesPath);
}

unsigned AudioClip::Buffer() const {
    const std::uint32_t generation = AudioDevice::CurrentGeneration();
    if (generation == 0) {
        return 0;
    }
    if (_buffer != 0 && _bufferGeneration == generation) {
        return _buffer;
    }
    // A buffer of an earlier device went with it.
    ALuint buffer = 0;
    // Clears an error left by earlier OpenAL calls, which would otherwise be taken for a failure
    // of alGenBuffers. A real failure returns 0 and caches nothing, so the next call tries again.
    alGetError();
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) {
        return 0;
    }
    alBufferData(buffer, _channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, _samples.data(),
                 static_cast<ALsizei>(_samples.size() * sizeof(std::int16_t)), _sampleRate);
    _buffer = buffer;
    _bufferGeneration = generation;
    return _buffer;
}

void FieldCodec<std::shared_ptr<AudioClip>>::Read(const nlohmann::json& json,
                                                  std::shared_ptr<AudioClip>& clip,
                                                  JsonReadContext&) {
    if (json.is_null()) {
        clip.reset();
        return;
    }
    // JSON that is neither null nor a string leaves the clip as it was.
    if (json.is_string()) {
        const std::string& path = json.get_ref<const std::string&>();
        clip = path.empty() ? nullptr : AudioClip::Load(path);
    }
}

void FieldCodec<std::shared_ptr<AudioClip>>::Write(nlohmann::json& json,
                                                   const std::shared_ptr<AudioClip>& clip,
                                                   JsonWriteContext&) {
    // A clip made by code has no file to name.
    if (clip && !clip->ResourcePath().empty()) {
        json = clip->ResourcePath();
    } else {
        json = nullptr;
    }
}

void FieldCodec<std::shared_ptr<AudioClip>>::Clone(const std::shared_ptr<AudioClip>& source,
                                                   std::shared_ptr<AudioClip>& target,
                                                   CloneContext&) {
    target = source;  // clips are shared, never copied
}

}  // namespace engine
