/*
 * Turns the bytes of a sound file into interleaved 16-bit samples with a channel count and rate.
 * The WAV path walks the RIFF chunks, noting the format and where the data lies, and converts
 * sample by sample once the walk is over. The Ogg path passes the whole file to stb_vorbis and
 * copies out its result. Both write to the output only after their checks have passed, so a failed
 * call changes nothing but the error text.
 */
#include "engine/audio/AudioClipDecoder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace engine {

namespace {

// Assembling from single bytes works for any alignment and host byte order: 44 AC 00 00 in hex
// gives 0xAC44, or 44100. Each byte is widened before the shift, so the top one cannot run into
// the sign bit of an int.
std::uint32_t Le32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint16_t Le16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

std::int16_t FromFloat(float value) {
    if (!std::isfinite(value)) {
        return 0;
    }
    return static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
}

// Relies on DecodeWav having checked the encoding: integer samples of 8, 16, 24 or 32 bits, or
// floats of 32. Any other width would fall into the 32-bit case and read past the sample.
std::int16_t ReadSample(const std::uint8_t* p, int bits, bool isFloat) {
    if (isFloat) {
        float value;
        // Copied rather than cast, since the sample may not be aligned for a float.
        std::memcpy(&value, p, sizeof value);
        return FromFloat(value);
    }
    switch (bits) {
        case 8:
            // 8-bit WAV samples are unsigned around 128, so 128 becomes 0, 0 becomes -32768 and
            // 255 becomes 127 * 256 = 32512.
            return static_cast<std::int16_t>((static_cast<int>(p[0]) - 128) << 8);
        case 16:
            return static_cast<std::int16_t>(Le16(p));
        case 24:
            // Keeps the upper two of three bytes and drops the lowest without rounding: 56 34 12
            // in hex becomes 0x1234. The 32-bit case does the same with its upper two of four.
            return static_cast<std::int16_t>(p[1] | p[2] << 8);
        default:  // 32
            return static_cast<std::int16_t>(p[2] | p[3] << 8);
    }
}

}  // namespace

bool AudioClipDecoder::DecodeWav(std::span<const std::uint8_t> bytes, DecodedAudio& out,
                                 std::string& error) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return false;
    }
    std::uint16_t format = 0;
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;
    bool haveFormat = false;
    const std::uint8_t* data = nullptr;
    std::size_t dataSize = 0;
    std::size_t at = 12;
    // The condition guarantees a full 8-byte chunk header, which also keeps the subtraction for
    // the available bytes from wrapping below zero.
    while (at + 8 <= bytes.size()) {
        const std::uint8_t* chunk = bytes.data() + at;
        const std::size_t size = Le32(chunk + 4);
        const std::size_t available = bytes.size() - at - 8;
        const std::size_t body = std::min(size, available);  // a cut-off last chunk still counts
        // The fields read here end 16 bytes into the body, hence the minimum. A shorter format
        // chunk is passed over like an unknown one, and if a chunk type occurs twice the later one
        // wins.
        if (std::memcmp(chunk, "fmt ", 4) == 0 && body >= 16) {
            format = Le16(chunk + 8);
            channels = Le16(chunk + 10);
            // A rate of 2^31 or more turns negative here and is refused by the layout check after
            // the walk.
            sampleRate = static_cast<int>(Le32(chunk + 12));
            bits = Le16(chunk + 22);
            // The sub-format starts 24 bytes into the body, so its first two bytes need a body of
            // at least 26.
            if (format == kFormatExtensible && body >= 26) {
                format = Le16(chunk + 32);  // the sub-format's first two bytes name it
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = chunk + 8;
            dataSize = body;
        }
        // RIFF pads chunks to an even length without counting the pad byte in the size: a size of
        // 5 advances by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1u);
    }
    if (!haveFormat || data == nullptr) {
        error = "the WAVE file has no format or no data";
        return false;
    }
    const bool isFloat = format == kFormatFloat;
    if (!(format == kFormatPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) &&
        !(isFloat && bits == 32)) {
        error = "unsupported WAVE encoding (format " + std::to_string(format) + ", " +
                std::to_string(bits) + " bits)";
        return false;
    }
    if (channels < 1 || channels > 2 || sampleRate <= 0) {
        error = "unsupported WAVE layout (" + std::to_string(channels) + " channels, " +
                std::to_string(sampleRate) + " Hz)";
        return false;
    }
    const std::size_t sampleBytes = static_cast<std::size_t>(bits / 8);
    // Rounds down to whole samples, then to whole frames: 11 bytes of 16-bit stereo give 5
    // samples, of which 4 are kept. The checks above rule out a zero divisor.
    const std::size_t count = dataSize / sampleBytes / channels * channels;
    out.samples.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        out.samples[i] = ReadSample(data + i * sampleBytes, bits, isFloat);
    }
    out.channels = channels;
    out.sampleRate = sampleRate;
    return true;
}

bool AudioClipDecoder::DecodeOgg(std::span<const std::uint8_t> bytes, DecodedAudio& out,
                                 std::string& error) {
    // stb_vorbis takes the length as an int, so a larger size would not survive the cast below.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        error = "the Ogg file is too large";
        return false;
    }
    int channels = 0;
    int sampleRate = 0;
    short* decoded = nullptr;
    const int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()),
                                                &channels, &sampleRate, &decoded);
    // stb_vorbis allocates the samples with malloc and leaves them to the caller. Taking ownership
    // before the checks frees them on each return path, and freeing null does nothing.
    const std::unique_ptr<short, decltype(&std::free)> owned(decoded, &std::free);
    if (frames < 0 || decoded == nullptr) {
        error = "not an Ogg Vorbis file";
        return false;
    }
    if (channels < 1 || channels > 2 || sampleRate <= 0) {
        error = "unsupported Ogg Vorbis layout (" + std::to_string(channels) + " channels)";
        return false;
    }
    // The frame count is per channel, so 1000 stereo frames are 2000 values. Widening before the
    // multiplication avoids int overflow on long files.
    out.samples.assign(decoded, decoded + static_cast<std::size_t>(frames) * channels);
    out.channels = channels;
    out.sampleRate = sampleRate;
    return true;
}

}  // namespace engine
