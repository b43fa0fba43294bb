/*
 * Lets a test build its own sound and measure what the engine renders from it. Integer samples
 * become bytes in Pcm16, WavBytes puts the header in front of them, and WriteBytes stores the
 * result in a folder that AudioTestEngine can take as its Assets. Sine supplies float samples of
 * known loudness, and Rms reduces a float buffer to one number that can be compared with it.
 */
#pragma once
// For the audio tests: WAV files written byte by byte, a headless engine on a resources folder
// of the test's own (or the real Assets), and the loudness of rendered samples.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "engine/runtime/Engine.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestEngine.h"

namespace engine::testing {

// A RIFF/WAVE file: `format` 1 (PCM), 3 (float) or 0xFFFE (extensible, PCM inside).
inline std::vector<std::uint8_t> WavBytes(std::uint16_t format, int channels, int rate, int bits,
                                          const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> out;
    auto put = [&out](const void* p, std::size_t n) {
        const auto* b = static_cast<const std::uint8_t*>(p);
        out.insert(out.end(), b, b + n);
    };
    // The bytes are copied in the order the host keeps them, so the little-endian fields of WAV
    // come out right on a little-endian machine.
    auto u32 = [&put](std::uint32_t v) { put(&v, 4); };
    auto u16 = [&put](std::uint16_t v) { put(&v, 2); };
    const bool extensible = format == 0xFFFE;
    const std::uint32_t fmtSize = extensible ? 40 : 16;
    put("RIFF", 4);
    // The RIFF size counts what follows the size field itself: the WAVE tag, two chunk headers of
    // 8 bytes and both chunk bodies. With 100 bytes of PCM data that is 4 + 8 + 16 + 8 + 100 =
    // 136, in a file of 144 bytes.
    u32(static_cast<std::uint32_t>(4 + 8 + fmtSize + 8 + data.size()));
    put("WAVE", 4);
    put("fmt ", 4);
    u32(fmtSize);
    u16(format);
    u16(static_cast<std::uint16_t>(channels));
    u32(static_cast<std::uint32_t>(rate));
    // Bytes per second, then bytes per frame: 16-bit stereo at 48000 gives 192000 and 4.
    u32(static_cast<std::uint32_t>(rate * channels * bits / 8));
    u16(static_cast<std::uint16_t>(channels * bits / 8));
    u16(static_cast<std::uint16_t>(bits));
    if (extensible) {
        // The extension's size: 2 bytes of valid bits, 4 of speaker mask and 16 of identifier.
        // With its own 2-byte size field it takes the chunk from 16 to 40 bytes.
        u16(22);
        u16(static_cast<std::uint16_t>(bits));
        u32(0);
        u16(1);  // PCM sub-format, then the rest of its identifier
        const std::uint8_t rest[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                       0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
        put(rest, sizeof rest);
    }
    put("data", 4);
    u32(static_cast<std::uint32_t>(data.size()));
    put(data.data(), data.size());
    return out;
}

inline std::vector<std::uint8_t> Pcm16(const std::vector<std::int16_t>& samples) {
    std::vector<std::uint8_t> bytes(samples.size() * 2);
    std::memcpy(bytes.data(), samples.data(), bytes.size());
    return bytes;
}

inline void WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// A headless engine whose Assets folder is `assets` (the real one when empty).
class AudioTestEngine {
public:
    explicit AudioTestEngine(std::filesystem::path assets = SORTIE_REAL_ASSETS)
        : _engine(Options(_data.Path(), std::move(assets))) {}

    Engine& operator*() { return _engine; }
    Engine* operator->() { return &_engine; }
    // With the default step, 120 frames advance the engine by one second of its own time, however
    // long they take to run.
    void Frames(int count, float deltaTime = 1.0f / 120.0f) {
        for (int i = 0; i < count; ++i) {
            _engine.Step(deltaTime);
        }
    }

private:
    static EngineOptions Options(const std::filesystem::path& data, std::filesystem::path assets) {
        EngineOptions options = TestEngineOptions(data);
        options.assetsDir = std::move(assets);
        return options;
    }
    // Declared before the engine, so the folder exists when the engine is built and goes away only
    // after it is destroyed.
    TempDir _data;
    Engine _engine;
};

// Root mean square of every `stride`-th sample from `first`.
inline float Rms(std::span<const float> samples, std::size_t first = 0, std::size_t stride = 1) {
    // Interleaved stereo is measured one channel at a time: first 1 with stride 2 reads only the
    // right one. The stride must not be 0, or the loop never moves on.
    double sum = 0.0;
    std::size_t count = 0;
    for (std::size_t i = first; i < samples.size(); i += stride) {
        sum += static_cast<double>(samples[i]) * samples[i];
        ++count;
    }
    // An empty range, or a start past the end, counts as silence instead of dividing by zero.
    return count > 0 ? static_cast<float>(std::sqrt(sum / count)) : 0.0f;
}

// The wave starts at phase zero. Over whole periods its RMS is the amplitude divided by the square
// root of 2, so the default 0.5 measures about 0.354.
inline std::vector<float> Sine(float hertz, float seconds, int rate, float amplitude = 0.5f) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = amplitude * std::sin(6.2831853f * hertz * static_cast<float>(i) / rate);
    }
    return samples;
}

}  // namespace engine::testing
