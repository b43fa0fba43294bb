#include "game/drones/AudioController.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/audio/AudioClip.h"

namespace game {

namespace {

constexpr int kSampleRate = 22050;

// One second of a four-rotor buzz: a base tone with harmonics and a slight beat between rotors,
// whole periods only so that the loop has no click.
std::shared_ptr<engine::AudioClip> MakeMotorHum() {
    std::vector<float> samples(kSampleRate);
    constexpr float twoPi = 2.0f * std::numbers::pi_v<float>;
    for (int i = 0; i < kSampleRate; ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        const float a = std::sin(twoPi * 180.0f * t) + 0.5f * std::sin(twoPi * 360.0f * t) +
                        0.25f * std::sin(twoPi * 540.0f * t);
        const float b = std::sin(twoPi * 186.0f * t) + 0.4f * std::sin(twoPi * 372.0f * t);
        samples[static_cast<std::size_t>(i)] = 0.3f * (a + b) / 3.0f;
    }
    return engine::AudioClip::FromSamples("MotorHum", samples, 1, kSampleRate);
}

}  // namespace

void AudioController::Awake() {
    _rigidbody = GetComponent<engine::Rigidbody>();
}

void AudioController::Start() {
    engine::AudioSource* source = _audioSource.Get();
    if (source == nullptr) {
        return;
    }
    if (source->Clip() == nullptr) {
        source->SetClip(MakeMotorHum());
    }
    source->SetLoop(true);
    if (!source->IsPlaying()) {
        source->Play();
    }
}

void AudioController::Update() {
    engine::AudioSource* source = _audioSource.Get();
    if (source == nullptr) {
        return;
    }
    const float speed = _rigidbody != nullptr ? glm::length(_rigidbody->GetVelocity()) : 0.0f;
    source->SetVolume(VolumeAt(speed));
    source->SetPitch(PitchAt(speed));
}

}  // namespace game
