#include "game/drones/ExplosionEffect.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/scene/Instantiate.h"

namespace game {

namespace {

constexpr int kSampleRate = 22050;

// Noise with a sharp attack, a falling low rumble and an exponential tail.
std::shared_ptr<engine::AudioClip> MakeBang(float seconds) {
    const auto frames = static_cast<std::size_t>(seconds * kSampleRate);
    std::vector<float> samples(frames);
    std::uint32_t noise = 0x12345678u;
    float low = 0.0f;
    for (std::size_t i = 0; i < frames; ++i) {
        noise = noise * 1664525u + 1013904223u;
        const float white = static_cast<float>(noise >> 8) / 8388608.0f - 1.0f;
        low += (white - low) * 0.08f;  // a one-pole low pass gives the boom
        const float t = static_cast<float>(i) / kSampleRate;
        const float envelope = std::exp(-t * 4.0f) * std::fmin(1.0f, t * 400.0f);
        samples[i] = (low * 2.2f + white * 0.25f * std::exp(-t * 12.0f)) * envelope;
    }
    return engine::AudioClip::FromSamples("Bang", samples, 1, kSampleRate);
}

}  // namespace

void ExplosionEffect::Start() {
    if (auto* source = GetComponent<engine::AudioSource>()) {
        if (source->Clip() == nullptr) {
            source->SetClip(MakeBang(_bangSeconds));
        }
        source->SetLoop(false);
        source->Play();
    }
}

void ExplosionEffect::Update() {
    _age += engine::Time::DeltaTime();
    if (engine::Transform* flash = _flash.Get()) {
        const float k = _age / (_lifetime * 0.5f);
        const float size = k < 1.0f ? _flashScale * (0.3f + 0.7f * k) : 0.0f;
        flash->SetLocalScale(glm::vec3(size));
    }
    if (_age >= _lifetime) {
        engine::Destroy(GetGameObject());
    }
}

}  // namespace game
