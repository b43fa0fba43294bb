#pragma once
// Plays a clip: once or looping, at a volume and pitch, through a mixer group, either flat
// (music, interface sounds) or from where its object stands (spatial). Without a sound device
// it keeps time all the same, so IsPlaying ends when the clip would have. While the game is
// paused (AudioModule::SetPaused) a source holds where it is, unless it ignores the pause.

#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroupRef.h"
#include "engine/core/Behaviour.h"

namespace engine {

class AudioModule;

class AudioSource final : public Behaviour {
public:
    AudioSource();
    ~AudioSource() override;

    // From the start, also when already playing. Nothing without a clip or while disabled.
    void Play();
    void Stop();
    bool IsPlaying() const { return _playing; }
    // Seconds into the clip.
    float Time() const { return _time; }

    const std::shared_ptr<AudioClip>& Clip() const { return _clip; }
    void SetClip(std::shared_ptr<AudioClip> clip);
    bool Loop() const { return _loop; }
    void SetLoop(bool loop);
    float Volume() const { return _volume; }
    void SetVolume(float volume);  // 0..1
    float Pitch() const { return _pitch; }
    void SetPitch(float pitch);  // 0.01..4; also the playback speed
    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }
    bool Spatial() const { return _spatial; }
    void SetSpatial(bool spatial);
    // Full volume up to `minDistance` metres, fading with distance out to `maxDistance`.
    void SetDistances(float minDistance, float maxDistance);
    // Interface sounds go on while the game is paused; the world's sounds hold.
    bool IgnorePause() const { return _ignorePause; }
    void SetIgnorePause(bool ignore);
    // Held by the game's pause: neither heard nor advancing.
    bool IsHeld() const { return _held; }
    const AudioMixerGroupRef& OutputAudioMixerGroup() const { return _output; }
    void SetOutputAudioMixerGroup(AudioMixerGroupRef group);

    // What reaches the listener before distance: volume times the output group's chain.
    float EffectiveGain() const;

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v("_clip", _clip);
        v("_outputAudioMixerGroup", _output);
        v("_playOnAwake", _playOnAwake);
        v("_loop", _loop);
        v("_volume", _volume);
        v("_pitch", _pitch);
        v("_spatial", _spatial);
        v("_minDistance", _minDistance);
        v("_maxDistance", _maxDistance);
        v("_ignorePause", _ignorePause);
    }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AudioModule;
    // Once a frame from the module, after LateUpdate.
    void Advance(float unscaledDeltaTime);
    bool HasVoice() const;
    void StartVoice();
    void ApplySettings();
    void ApplyPosition();
    void ReleaseVoice();
    void SetHeld(bool held);

    std::shared_ptr<AudioClip> _clip;
    AudioMixerGroupRef _output;
    bool _playOnAwake = true;
    bool _loop = false;
    float _volume = 1.0f;
    float _pitch = 1.0f;
    bool _spatial = false;
    float _minDistance = 1.0f;
    float _maxDistance = 500.0f;
    bool _ignorePause = false;

    AudioModule* _module = nullptr;
    bool _playing = false;
    float _time = 0.0f;
    unsigned _voice = 0;  // OpenAL source
    std::uint32_t _voiceGeneration = 0;
    std::uint64_t _appliedMixerVersion = 0;
    bool _settingsDirty = true;
    bool _held = false;
};

}  // namespace engine
