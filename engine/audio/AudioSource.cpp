/*
 * Keeps the playback state, _playing and _time, apart from the OpenAL voice, so a clip runs on
 * without a device or across a change of device. Play sets the state and starts a voice if a
 * device is open; after that the module's Advance either counts the time itself or reads it back
 * from OpenAL. Changes of volume, pitch, loop, distances or output just set _settingsDirty, and
 * the next Advance sends them. A voice is usable only while its generation matches the current
 * device.
 */
#include "engine/audio/AudioSource.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/GameObject.h"

namespace engine {

AudioSource::AudioSource() = default;

AudioSource::~AudioSource() {
    ReleaseVoice();
}

void AudioSource::OnEnable() {
    _module = AudioModule::Current();
    if (_module != nullptr) {
        _module->AddSource(*this);
    }
    // Settled before Play, because StartVoice reads _held: a source enabled during the pause
    // starts out paused.
    _held = _module != nullptr && _module->Paused() && !_ignorePause;
    if (_playOnAwake) {
        Play();
    }
}

void AudioSource::OnDisable() {
    // Stop keeps the voice for the next Play; OnDestroy is what deletes it.
    Stop();
    if (_module != nullptr) {
        _module->RemoveSource(*this);
    }
}

void AudioSource::OnDestroy() {
    ReleaseVoice();
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == _clip) {
        return;
    }
    // A different clip ends playback and needs a new Play, while setting the same clip again
    // leaves it running.
    Stop();
    _clip = std::move(clip);
}

void AudioSource::SetLoop(bool loop) {
    _loop = loop;
    _settingsDirty = true;
}

void AudioSource::SetVolume(float volume) {
    // std::clamp lets NaN through, so it is caught first.
    _volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    _settingsDirty = true;
}

void AudioSource::SetPitch(float pitch) {
    _pitch = std::isnan(pitch) ? 1.0f : std::clamp(pitch, 0.01f, 4.0f);
    _settingsDirty = true;
}

void AudioSource::SetSpatial(bool spatial) {
    _spatial = spatial;
    _settingsDirty = true;
}

void AudioSource::SetDistances(float minDistance, float maxDistance) {
    _minDistance = std::max(0.0f, minDistance);
    // The maximum never falls below the minimum: distances of 10 and 5 become 10 and 10.
    _maxDistance = std::max(_minDistance, maxDistance);
    _settingsDirty = true;
}

void AudioSource::SetOutputAudioMixerGroup(AudioMixerGroupRef group) {
    _output = std::move(group);
    _settingsDirty = true;
}

void AudioSource::SetIgnorePause(bool ignore) {
    _ignorePause = ignore;
    SetHeld(_module != nullptr && _module->Paused() && !_ignorePause);
}

void AudioSource::SetHeld(bool held) {
    if (held == _held) {
        return;
    }
    _held = held;
    // Without a voice the flag alone is enough, since StartVoice and Advance both look at it.
    if (!_playing || !HasVoice()) {
        return;
    }
    if (held) {
        alSourcePause(_voice);
    } else {
        alSourcePlay(_voice);
    }
}

float AudioSource::EffectiveGain() const {
    // Checked again here because Reflect can write _volume without passing through SetVolume. A
    // volume of 0.5 into a chain gain of 0.1 gives 0.05.
    const float volume = std::isnan(_volume) ? 0.0f : std::clamp(_volume, 0.0f, 1.0f);
    const AudioMixerGroup* group = _output.Get();
    return group != nullptr ? volume * group->ChainGain() : volume;
}

void AudioSource::Play() {
    // A disabled source is not ticked, so it could never finish playing.
    if (!_clip || _clip->Frames() == 0 || !IsActiveAndEnabled()) {
        return;
    }
    _playing = true;
    _time = 0.0f;
    if (AudioDevice::CurrentGeneration() != 0) {
        StartVoice();
    }
}

void AudioSource::Stop() {
    _playing = false;
    _time = 0.0f;
    if (HasVoice()) {
        alSourceStop(_voice);
    }
}

bool AudioSource::HasVoice() const {
    // After a device change the old number means nothing to OpenAL, or may name another source, so
    // both parts must hold before _voice is used.
    return _voice != 0 && _voiceGeneration == AudioDevice::CurrentGeneration();
}

void AudioSource::StartVoice() {
    if (!HasVoice()) {
        _voice = 0;  // one of an earlier device went with it
        // Clears an earlier error, so that the check below sees the result of alGenSources.
        alGetError();
        alGenSources(1, &_voice);
        if (alGetError() != AL_NO_ERROR) {
            // _playing stays true, so Advance tries again next frame.
            _voice = 0;
            return;
        }
        _voiceGeneration = AudioDevice::CurrentGeneration();
    }
    // OpenAL refuses to change the buffer of a source that is playing or paused.
    alSourceStop(_voice);
    alSourcei(_voice, AL_BUFFER, static_cast<ALint>(_clip->Buffer()));
    _settingsDirty = true;
    ApplySettings();
    ApplyPosition();
    // Zero after Play, but the place already reached when Advance restarts the clip on a new
    // device.
    alSourcef(_voice, AL_SEC_OFFSET, _time);
    alSourcePlay(_voice);
    if (_held) {
        alSourcePause(_voice);
    }
}

void AudioSource::ApplySettings() {
    // Noted before the gain is computed, so a mixer change in between causes another update
    // instead of being missed.
    _appliedMixerVersion = AudioMixer::Version();
    _settingsDirty = false;
    alSourcef(_voice, AL_GAIN, EffectiveGain());
    alSourcef(_voice, AL_PITCH, std::clamp(_pitch, 0.01f, 4.0f));
    alSourcei(_voice, AL_LOOPING, _loop ? AL_TRUE : AL_FALSE);
    // A flat source is positioned relative to the listener, and the zero position below puts it
    // right at the ear wherever the listener goes.
    alSourcei(_voice, AL_SOURCE_RELATIVE, _spatial ? AL_FALSE : AL_TRUE);
    alSourcef(_voice, AL_REFERENCE_DISTANCE, std::max(_minDistance, 0.0f));
    alSourcef(_voice, AL_MAX_DISTANCE, std::max(_maxDistance, _minDistance));
    if (!_spatial) {
        alSource3f(_voice, AL_POSITION, 0.0f, 0.0f, 0.0f);
    }
}

void AudioSource::ApplyPosition() {
    if (!_spatial || !HasGameObject()) {
        return;
    }
    const glm::vec3 position = GetTransform().GetPosition();
    alSource3f(_voice, AL_POSITION, position.x, position.y, -position.z);
}

void AudioSource::Advance(float unscaledDeltaTime) {
    if (!_playing || _held) {
        return;
    }
    if (AudioDevice::CurrentGeneration() == 0) {
        // Silent: keep the clip's time so callers see it end when it would have.
        _time += unscaledDeltaTime * std::clamp(_pitch, 0.01f, 4.0f);
        const float length = _clip->Length();
        if (_time >= length) {
            if (_loop && length > 0.0f) {
                // A 2 s loop that reaches 2.25 s goes on from 0.25 s. The length test above keeps
                // fmod from dividing by zero, which would give NaN.
                _time = std::fmod(_time, length);
            } else {
                _playing = false;
                _time = 0.0f;
            }
        }
        return;
    }
    if (!HasVoice()) {
        StartVoice();  // the device changed under it
        return;
    }
    ALint state = AL_STOPPED;
    alGetSourcei(_voice, AL_SOURCE_STATE, &state);
    // Held sources returned earlier and a looping voice does not stop by itself, so this is the
    // natural end of the clip.
    if (state == AL_STOPPED) {
        _playing = false;
        _time = 0.0f;
        return;
    }
    ALfloat offset = 0.0f;
    alGetSourcef(_voice, AL_SEC_OFFSET, &offset);
    _time = offset;
    if (_settingsDirty || _appliedMixerVersion != AudioMixer::Version()) {
        ApplySettings();
    }
    ApplyPosition();
}

void AudioSource::ReleaseVoice() {
    // A voice of an earlier device is just forgotten. A live one lets go of its buffer, which
    // OpenAL would not delete while a source still uses it.
    if (HasVoice()) {
        alSourceStop(_voice);
        alSourcei(_voice, AL_BUFFER, 0);
        alDeleteSources(1, &_voice);
    }
    _voice = 0;
    _voiceGeneration = 0;
}

}  // namespace engine
