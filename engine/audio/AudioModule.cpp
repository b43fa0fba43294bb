/*
 * Chooses at construction between recording, silence and the default sound device, then drives the
 * registered sources and listeners through raw pointers they must withdraw before they die. A
 * frame's Render places the listener, advances the sources and lets the recorder pull the mix
 * last, so the recorded samples already carry this frame's positions and gains. Teardown keeps an
 * order too: recorder, voices, clips, then the device they depend on.
 */
#include "engine/audio/AudioModule.h"

#include <AL/al.h>
#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Console.h"
#include "engine/core/EngineOptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/IEngine.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// The engine's axes are x right, y up, z forward; OpenAL's forward is -z.
void ToOpenAl(const glm::vec3& v, float* out) {
    // Forward (0, 0, 1) becomes (0, 0, -1). AudioSource::ApplyPosition flips z the same way, and
    // the two must agree or front and back would swap.
    out[0] = v.x;
    out[1] = v.y;
    out[2] = -v.z;
}

}  // namespace

AudioModule::AudioModule(IEngine& engine) : _clips(engine.Options().assetsDir / "Resources") {
    _sources.reserve(64);
    const EngineOptions& options = engine.Options();
    // Tested before headless and mute, so a recording run gets its loopback device even when
    // either is set.
    if (options.audioOut) {
        StartRecording(*options.audioOut);
        return;
    }
    if (options.headless || options.mute) {
        Console::Info(fmt::format("Audio: no sound device ({}), every sound is silent",
                                  options.headless ? "headless run" : "--mute"));
        return;
    }
    if (!_device.OpenDefault()) {
        Console::Info("Audio: no sound device could be opened, every sound is silent");
        return;
    }
    Console::Info(fmt::format("Audio: playing through '{}'", _device.Name()));
}

void AudioModule::StartRecording(const std::filesystem::path& file) {
    if (!_device.OpenLoopback(AudioRecorder::kSampleRate)) {
        throw std::runtime_error("cannot record the sound: this OpenAL has no loopback device");
    }
    std::string error;
    if (!_recorder.Open(file, error)) {
        // The exception leaves the constructor, so ~AudioModule will not run to close the device.
        _device.Close();
        throw std::runtime_error(fmt::format("cannot record the sound: {}", error));
    }
    Console::Info(fmt::format("Audio: recording the mix into '{}'", file.string()));
}

AudioModule::~AudioModule() {
    // What the last frame played is already written; the header gets its final sizes.
    _recorder.Close();
    // A source can outlive the module. Its null _module keeps OnDisable from calling RemoveSource
    // on a destroyed object.
    for (AudioSource* source : _sources) {
        source->ReleaseVoice();
        source->_module = nullptr;
    }
    _clips.Clear();  // their buffers go while the device is still open
    _device.Close();
}

AudioModule* AudioModule::Current() {
    return IEngine::HasCurrent() ? IEngine::Current().Module<AudioModule>() : nullptr;
}

bool AudioModule::UseLoopbackDevice(int sampleRate) {
    // Voices are given up while their own device is still open. _playing and _time stay as they
    // are, so the next Advance starts a new voice at the same place in the clip.
    for (AudioSource* source : _sources) {
        source->ReleaseVoice();
    }
    return _device.OpenLoopback(sampleRate);
}

void AudioModule::RenderLoopback(std::span<float> stereo) {
    _device.Render(stereo);
}

void AudioModule::AddSource(AudioSource& source) {
    // A source listed twice would be advanced twice a frame, and without a device its clip would
    // run at double speed.
    if (std::find(_sources.begin(), _sources.end(), &source) == _sources.end()) {
        _sources.push_back(&source);
    }
}

void AudioModule::RemoveSource(AudioSource& source) {
    std::erase(_sources, &source);
}

void AudioModule::AddListener(AudioListener& listener) {
    // Adding a listener again moves it to the back, where ActiveListener looks: after A, B, A the
    // list is B, A and A is heard from. Removing it hands the role back to B.
    RemoveListener(listener);
    _listeners.push_back(&listener);
}

void AudioModule::RemoveListener(AudioListener& listener) {
    std::erase(_listeners, &listener);
}

AudioListener* AudioModule::ActiveListener() const {
    return _listeners.empty() ? nullptr : _listeners.back();
}

void AudioModule::SetPaused(bool paused) {
    _paused = paused;
    for (AudioSource* source : _sources) {
        source->SetHeld(paused && !source->_ignorePause);
    }
}

void AudioModule::Render() {
    UpdateListener();
    const float delta = Time::UnscaledDeltaTime();
    // By index, so a source added meanwhile cannot invalidate the walk.
    for (std::size_t i = 0; i < _sources.size(); ++i) {
        _sources[i]->Advance(delta);
    }
    _recorder.Advance(_device, delta);
}

void AudioModule::UpdateListener() {
    const AudioListener* listener = ActiveListener();
    if (!_device.IsOpen() || listener == nullptr || !listener->HasGameObject()) {
        return;
    }
    const Transform& transform = listener->GetTransform();
    float position[3];
    ToOpenAl(transform.GetPosition(), position);
    float orientation[6];
    ToOpenAl(transform.Forward(), orientation);
    // OpenAL takes both directions in one array: forward in the first three floats, up in the last
    // three.
    ToOpenAl(transform.Up(), orientation + 3);
    alListenerfv(AL_POSITION, position);
    alListenerfv(AL_ORIENTATION, orientation);
}

}  // namespace engine
