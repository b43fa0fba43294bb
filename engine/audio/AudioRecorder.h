#pragma once
// Records the mix of a loopback device into a WAV file in step with the game: each frame it
// renders exactly the samples of the time that frame advanced, so a headless run with a fixed
// frame time gives the same soundtrack on every machine.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/WavWriter.h"

namespace engine {

class AudioDevice;

class AudioRecorder {
public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kChannels = 2;

    // False with the reason in `error` when the file cannot be created.
    bool Open(const std::filesystem::path& file, std::string& error);
    // Renders the samples of `seconds` more of the game from `device` and writes them.
    void Advance(AudioDevice& device, double seconds);
    // Finishes the file (also done on destruction).
    void Close();

    bool IsRecording() const { return _writer.IsOpen(); }
    std::uint64_t FramesWritten() const { return _framesWritten; }

private:
    WavWriter _writer;
    std::vector<float> _mix;
    std::vector<std::int16_t> _pcm;
    double _seconds = 0.0;
    std::uint64_t _framesWritten = 0;
};

}  // namespace engine
