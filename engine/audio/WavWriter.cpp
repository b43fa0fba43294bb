/*
 * Streams 16-bit PCM samples into a WAV file whose final length is unknown at the start. Open
 * writes a header for an empty file, Write appends samples and corrects the header's two size
 * fields about once per second of sound, and Close corrects them a last time. A run that ends
 * abruptly therefore still leaves a file readable up to the last correction. A null _file means
 * closed, and _error keeps the reason after a failed write.
 */
#include "engine/audio/WavWriter.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

namespace engine {

namespace {

constexpr long kRiffSizeAt = 4;
constexpr long kDataSizeAt = 40;
// 12 bytes of RIFF header, 24 of format chunk and 8 of data chunk header; samples follow directly.
constexpr std::size_t kHeaderBytes = 44;
// A RIFF chunk's size is 32 bits; the header's fields stop growing there.
constexpr std::uint64_t kMaxDataBytes = std::numeric_limits<std::uint32_t>::max() - kHeaderBytes;

void Put16(std::uint8_t* at, std::uint16_t v) {
    at[0] = static_cast<std::uint8_t>(v);
    at[1] = static_cast<std::uint8_t>(v >> 8);
}

void Put32(std::uint8_t* at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        // Lowest byte first, whatever the machine's own order: 48000 (0xBB80) becomes 80 BB 00 00.
        at[i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
}

}  // namespace

WavWriter::~WavWriter() {
    Close();
}

bool WavWriter::Open(const std::filesystem::path& file, int channels, int sampleRate,
                     std::string& error) {
    // Finishes a file still open from before; its error is then cleared.
    Close();
    _error.clear();
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) {
        error = fmt::format("'{}' is a folder", file.string());
        return false;
    }
    _file = std::fopen(file.c_str(), "wb");
    if (_file == nullptr) {
        error = fmt::format("cannot create '{}': {}", file.string(), std::strerror(errno));
        return false;
    }
    _path = file;
    _channels = channels;
    _sampleRate = sampleRate;
    _dataBytes = 0;
    _bytesSinceFix = 0;
    std::uint8_t header[kHeaderBytes] = {};
    std::memcpy(header, "RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes, so it is 36 while there are no samples.
    Put32(header + kRiffSizeAt, static_cast<std::uint32_t>(kHeaderBytes - 8));
    std::memcpy(header + 8, "WAVEfmt ", 8);
    Put32(header + 16, 16);
    Put16(header + 20, 1);  // PCM
    Put16(header + 22, static_cast<std::uint16_t>(channels));
    Put32(header + 24, static_cast<std::uint32_t>(sampleRate));
    // Bytes per second: 48000 Hz in stereo gives 192000, with 4 bytes a frame in the next field.
    Put32(header + 28, static_cast<std::uint32_t>(sampleRate * channels * 2));
    Put16(header + 32, static_cast<std::uint16_t>(channels * 2));
    Put16(header + 34, 16);
    std::memcpy(header + 36, "data", 4);
    Put32(header + kDataSizeAt, 0);
    if (std::fwrite(header, 1, sizeof header, _file) != sizeof header) {
        error = fmt::format("cannot write '{}': {}", file.string(), std::strerror(errno));
        std::fclose(_file);
        _file = nullptr;
        return false;
    }
    return true;
}

bool WavWriter::Write(std::span<const std::int16_t> samples) {
    if (_file == nullptr) {
        return false;
    }
    // The file is little-endian, as is every machine the game runs on.
    if (std::fwrite(samples.data(), sizeof(std::int16_t), samples.size(), _file) !=
        samples.size()) {
        // The message becomes a string before Fail calls fclose, which could change errno.
        Fail(std::strerror(errno));
        return false;
    }
    const std::uint64_t bytes = samples.size() * sizeof(std::int16_t);
    _dataBytes += bytes;
    _bytesSinceFix += bytes;
    // For 48000 Hz stereo this is 192000 bytes, so blocks of 4800 frames bring a correction every
    // tenth write.
    const std::uint64_t second = static_cast<std::uint64_t>(_sampleRate) * _channels * 2;
    if (_bytesSinceFix >= second) {
        _bytesSinceFix = 0;
        if (!FixHeader()) {
            Fail(std::strerror(errno));
            return false;
        }
    }
    return true;
}

bool WavWriter::FixHeader() {
    // At the cap, data plus 36 is still 8 below the 32-bit maximum, so the RIFF size cannot wrap.
    const auto data = static_cast<std::uint32_t>(std::min(_dataBytes, kMaxDataBytes));
    std::uint8_t field[4];
    bool ok = std::fseek(_file, kRiffSizeAt, SEEK_SET) == 0;
    Put32(field, static_cast<std::uint32_t>(data + kHeaderBytes - 8));
    ok = ok && std::fwrite(field, 1, 4, _file) == 4;
    ok = ok && std::fseek(_file, kDataSizeAt, SEEK_SET) == 0;
    Put32(field, data);
    ok = ok && std::fwrite(field, 1, 4, _file) == 4;
    // Back to the end, or the next Write would overwrite samples just after the header.
    ok = ok && std::fseek(_file, 0, SEEK_END) == 0;
    // Hands the buffered bytes to the system, so they survive if the process dies.
    ok = ok && std::fflush(_file) == 0;
    return ok;
}

void WavWriter::Fail(std::string what) {
    _error = fmt::format("writing '{}' failed: {}", _path.string(), what);
    std::fclose(_file);
    _file = nullptr;
}

bool WavWriter::Close() {
    if (_file == nullptr) {
        // Closing again does no harm, and after a failed Write it still reports false.
        return _error.empty();
    }
    const bool fixed = FixHeader();
    // Runs even if the header could not be corrected, so the handle is released; its result counts
    // because fclose writes out what is still buffered.
    const bool closed = std::fclose(_file) == 0;
    _file = nullptr;
    if (!fixed || !closed) {
        _error = fmt::format("finishing '{}' failed: {}", _path.string(), std::strerror(errno));
        return false;
    }
    return true;
}

}  // namespace engine
