#pragma once
// Writes 16-bit PCM into a RIFF/WAVE file as it comes. The header's sizes are set right every
// second of sound and again on Close, so a run cut short still leaves a file that plays up to
// its last second.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>

namespace engine {

class WavWriter {
public:
    WavWriter() = default;
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    // Creates (or replaces) the file; false with the reason in `error` when it cannot.
    bool Open(const std::filesystem::path& file, int channels, int sampleRate, std::string& error);
    // Interleaved samples; false (and closed, with the reason in Error()) when the disk refuses.
    bool Write(std::span<const std::int16_t> samples);
    // Sets the sizes in the header and closes; false when that last write failed.
    bool Close();

    bool IsOpen() const { return _file != nullptr; }
    std::uint64_t FramesWritten() const { return _dataBytes / (2u * _channels); }
    const std::string& Error() const { return _error; }

private:
    bool FixHeader();
    void Fail(std::string what);

    std::FILE* _file = nullptr;
    std::filesystem::path _path;
    int _channels = 2;
    int _sampleRate = 48000;
    std::uint64_t _dataBytes = 0;
    std::uint64_t _bytesSinceFix = 0;
    std::string _error;
};

}  // namespace engine
