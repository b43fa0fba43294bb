#pragma once
// The engine's sound: owns the OpenAL device (none when headless, with --mute, or when the
// machine has no sound device — then everything works and nothing is heard), the shared clips,
// and once a frame moves the listener and the playing sources to where their objects are.
// With --audio-out the mix goes to a loopback device instead of the speakers and is recorded
// into that file frame by frame, windowed or headless (and with --mute too: nothing is heard).

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/core/EngineModule.h"

namespace engine {

class AudioListener;
class AudioSource;

class AudioModule final : public EngineModule {
public:
    explicit AudioModule(IEngine& engine);
    ~AudioModule() override;

    // The running engine's module; null when none runs.
    static AudioModule* Current();

    bool HasDevice() const { return _device.IsOpen(); }
    const AudioDevice& Device() const { return _device; }
    AudioClipLibrary& Clips() { return _clips; }

    // Replaces the device by one that renders into memory (offline rendering, tests); sources
    // that were playing go on from where they were. False when OpenAL cannot make one.
    bool UseLoopbackDevice(int sampleRate);
    // The next frames of a loopback device, two floats a frame.
    void RenderLoopback(std::span<float> stereo);
    // Whether this run records its mix (--audio-out), and how many frames it has written.
    bool IsRecording() const { return _recorder.IsRecording(); }
    std::uint64_t RecordedFrames() const { return _recorder.FramesWritten(); }

    void AddSource(AudioSource& source);
    void RemoveSource(AudioSource& source);
    void AddListener(AudioListener& listener);
    void RemoveListener(AudioListener& listener);
    AudioListener* ActiveListener() const;

    // The game's pause: every source that does not ignore it holds where it is until resumed.
    void SetPaused(bool paused);
    bool Paused() const { return _paused; }

    void Render() override;

private:
    // Opens the loopback device and the file; throws (the run cannot start) when either fails.
    void StartRecording(const std::filesystem::path& file);
    void UpdateListener();

    AudioDevice _device;
    AudioRecorder _recorder;
    AudioClipLibrary _clips;
    std::vector<AudioSource*> _sources;
    std::vector<AudioListener*> _listeners;
    bool _paused = false;
};

}  // namespace engine
