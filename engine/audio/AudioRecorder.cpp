/*
 * Turns game time into a whole number of sample frames, renders that many from the device and
 * appends them as 16-bit samples. A failed write leaves the writer closed, which makes later
 * Advance calls do nothing.
 */
#include "engine/audio/AudioRecorder.h"

#include <algorithm>
#include <cmath>
#include <span>

#include <fmt/format.h>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Console.h"

namespace engine {

namespace {
// A tenth of a second per render call; a longer frame is rendered in several.
constexpr std::size_t kBlockFrames = AudioRecorder::kSampleRate / 10;
}  // namespace

bool AudioRecorder::Open(const std::filesystem::path& file, std::string& error) {
    if (!_writer.Open(file, kChannels, kSampleRate, error)) {
        return false;
    }
    _mix.assign(kBlockFrames * kChannels, 0.0f);
    _pcm.assign(kBlockFrames * kChannels, 0);
    _seconds = 0.0;
    _framesWritten = 0;
    return true;
}

void AudioRecorder::Advance(AudioDevice& device, double seconds) {
    // Written as a negation so that NaN is turned away too; once added, it would spoil _seconds
    // for the rest of the run.
    if (!_writer.IsOpen() || !(seconds > 0.0)) {
        return;
    }
    // From the running total, so rounding never drifts the sound away from the game.
    _seconds += seconds;
    // At 1/256 s a step is 187.5 frames: the targets 187 and 375 give writes of 187 and then 188.
    const auto target = static_cast<std::uint64_t>(std::floor(_seconds * kSampleRate));
    while (_framesWritten < target) {
        // A step of 0.25 s needs 12000 frames, rendered as 4800, 4800 and 2400.
        const std::size_t frames = static_cast<std::size_t>(
            std::min<std::uint64_t>(target - _framesWritten, kBlockFrames));
        const std::span<float> mix(_mix.data(), frames * kChannels);
        device.Render(mix);
        for (std::size_t i = 0; i < mix.size(); ++i) {
            // Loud mixes can pass 1.0; unclamped they would not fit in 16 bits.
            const float clamped = std::clamp(mix[i], -1.0f, 1.0f);
            _pcm[i] = static_cast<std::int16_t>(std::lrint(clamped * 32767.0f));
        }
        if (!_writer.Write(std::span<const std::int16_t>(_pcm.data(), mix.size()))) {
            Console::Error(fmt::format("Audio: the recording stopped: {}", _writer.Error()));
            return;
        }
        _framesWritten += frames;
    }
}

void AudioRecorder::Close() {
    if (_writer.IsOpen() && !_writer.Close()) {
        Console::Error(fmt::format("Audio: {}", _writer.Error()));
    }
}

}  // namespace engine
