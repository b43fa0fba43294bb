#include "game/drones/AudioController.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/core/SoundSources.h"
#include "game/drones/StrikeDrone.h"

namespace game {

namespace {

constexpr int kSampleRate = 22050;
// How fast the motors follow the stick: about a tenth of a second.
constexpr float kEffortRate = 10.0f;

// One second of a four-rotor buzz: a base tone with harmonics and a slight beat between rotors,
// whole periods only so that the loop has no click.
std::shared_ptr<engine::AudioClip> MakeMotorHum() {
    std::vector<float> samples(kSampleRate);
    constexpr float twoPi = 2.0f * std::numbers::pi_v<float>;
    for (int i = 0; i < kSampleRate; ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        const float a = std::sin(twoPi * 180.0f * t) + 0.5f * std::sin(twoPi * 360.0f * t) +
                        0.25f * std::sin(twoPi * 540.0f * t);
        // The base tones of 180 and 186 Hz differ by 6 Hz, which gives six beats a second. All
        // five frequencies are whole numbers, so each completes whole periods in the one-second
        // clip.
        const float b = std::sin(twoPi * 186.0f * t) + 0.4f * std::sin(twoPi * 372.0f * t);
        // The sum can't exceed 1.75 + 1.4 = 3.15, so samples stay within about 0.315 and don't
        // clip.
        samples[static_cast<std::size_t>(i)] = 0.3f * (a + b) / 3.0f;
    }
    return engine::AudioClip::FromSamples("MotorHum", samples, 1, kSampleRate);
}

}  // namespace

AudioController::AudioController() = default;
AudioController::~AudioController() = default;

float AudioController::EffortOf(float throttle) {
    return std::clamp(0.5f + 0.5f * throttle, 0.0f, 1.0f);
}

float AudioController::WindVolumeAt(float speed) const {
    const float t = std::clamp(speed / std::max(_windFullSpeed, 0.1f), 0.0f, 1.0f);
    return _windVolume * t * t;  // a breeze at cruising speed, a roar in a dive
}

void AudioController::Awake() {
    _rigidbody = GetComponent<engine::Rigidbody>();
    _drone = GetComponent<StrikeDrone>();
}

void AudioController::Start() {
    // The pilot hears the drone's world while it flies; the scout's ears return when it is gone.
    if (GetComponent<engine::AudioListener>() == nullptr) {
        GetGameObject().AddComponent<engine::AudioListener>();
    }
    if (engine::AudioSource* source = _audioSource.Get()) {
        if (source->Clip() == nullptr) {
            source->SetClip(MakeMotorHum());
        }
        DefaultMixerGroup(*source, MixerGroups::SoundFx);
        source->SetLoop(true);
        if (!source->IsPlaying()) {
            source->Play();
        }
    }
    _wind = AddSoundSource(GetGameObject(), {.clip = "Audio/Drones/Wind", .loop = true});
    if (_wind != nullptr) {
        _wind->SetVolume(0.0f);
        _wind->Play();
    }
    if (_drone != nullptr) {
        _cues = std::make_unique<DroneWarningCues>(GetGameObject(), *_drone);
    }
}

void AudioController::Update() {
    const float speed = _rigidbody != nullptr ? glm::length(_rigidbody->GetVelocity()) : 0.0f;
    if (_wind != nullptr) {
        _wind->SetVolume(WindVolumeAt(speed));
    }
    engine::AudioSource* source = _audioSource.Get();
    if (source == nullptr) {
        return;
    }
    if (_drone != nullptr && !_drone->HasMovement()) {
        source->SetVolume(0.0f);  // the rotors have stopped
        return;
    }
    const float target = _drone != nullptr ? EffortOf(_drone->Throttle()) : 0.0f;
    const float follow = 1.0f - std::exp(-kEffortRate * engine::Time::DeltaTime());
    _effort += (target - _effort) * follow;
    source->SetVolume(VolumeAt(speed, _effort));
    source->SetPitch(PitchAt(speed, _effort));
}

void AudioController::OnDestroy() {
    _cues.reset();
}

}  // namespace game
