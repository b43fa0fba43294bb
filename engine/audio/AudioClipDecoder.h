#pragma once
// Turns sound files into 16-bit interleaved samples: WAV (8, 16, 24, 32-bit PCM and 32-bit
// float) and Ogg Vorbis. Mono and stereo only, as OpenAL plays them.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct DecodedAudio {
    std::vector<std::int16_t> samples;  // interleaved
    int channels = 0;
    int sampleRate = 0;
};

class AudioClipDecoder {
public:
    AudioClipDecoder() = delete;

    // False with `error` set when the bytes are no sound this decoder can read.
    static bool DecodeWav(std::span<const std::uint8_t> bytes, DecodedAudio& out,
                          std::string& error);
    static bool DecodeOgg(std::span<const std::uint8_t> bytes, DecodedAudio& out,
                          std::string& error);
};

}  // namespace engine
