/*
 * Runs one explosion from blast to removal. Awake measures the distance to the listener and from
 * it fixes the clip, the sound delay and the age at which the object ends; Start then places the
 * effect and the scorch mark and shakes the camera. Update advances _age, which drives the pending
 * bang, the flash and the final Destroy. PlayWhenHeard is called from both Start and Update, and
 * _soundPending lets it play the bang only once.
 */
#include "game/drones/ExplosionEffect.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Instantiate.h"
#include "game/core/SoundSources.h"
#include "game/drones/CameraShake.h"
#include "game/drones/EffectSpawn.h"

namespace game {

namespace {

constexpr int kSampleRate = 22050;

// Noise with a sharp attack, a falling low rumble and an exponential tail.
std::shared_ptr<engine::AudioClip> MakeBang(float seconds) {
    const auto frames = static_cast<std::size_t>(seconds * kSampleRate);
    std::vector<float> samples(frames);
    // The seed is fixed, so every call yields the same noise, and the unsigned product wraps as
    // the generator needs.
    std::uint32_t noise = 0x12345678u;
    float low = 0.0f;
    for (std::size_t i = 0; i < frames; ++i) {
        noise = noise * 1664525u + 1013904223u;
        // The top 24 bits, 0 to 16777215, map to -1 up to just under 1.
        const float white = static_cast<float>(noise >> 8) / 8388608.0f - 1.0f;
        low += (white - low) * 0.08f;  // a one-pole low pass gives the boom
        const float t = static_cast<float>(i) / kSampleRate;
        // Rises to full in 1/400 s, about 55 samples, while the decay leaves about 2 percent after
        // one second.
        const float envelope = std::exp(-t * 4.0f) * std::fmin(1.0f, t * 400.0f);
        samples[i] = (low * 2.2f + white * 0.25f * std::exp(-t * 12.0f)) * envelope;
    }
    return engine::AudioClip::FromSamples("Bang", samples, 1, kSampleRate);
}

void Scale(engine::Transform& transform, float factor) {
    if (auto* system = transform.GetGameObject().GetComponent<engine::ParticleSystem>()) {
        system->ScaleShape(factor);
    }
    for (engine::Transform* child : transform.Children()) {
        Scale(*child, factor);
    }
}

}  // namespace

void ExplosionEffect::Awake() {
    // Measured now, while the one who set it off (a strike drone that is about to go, with its
    // listener) still hears it.
    float distance = 0.0f;
    if (engine::AudioModule* audio = engine::AudioModule::Current()) {
        if (const engine::AudioListener* listener = audio->ActiveListener()) {
            distance =
                glm::distance(listener->GetTransform().GetPosition(), GetTransform().GetPosition());
        }
    }
    _near = distance < _nearDistance;
    // At 100 m the delay is 100 / 343, about 0.29 s; with no listener the distance stays 0, so by
    // default the bang is near and immediate.
    _soundDelay = _near ? 0.0f : distance / kSpeedOfSound;
    _end = _lifetime;
    auto* source = GetComponent<engine::AudioSource>();
    if (source == nullptr) {
        return;
    }
    if (source->Clip() == nullptr) {
        std::shared_ptr<engine::AudioClip> clip = engine::AudioClip::Load(
            distance > _farDistance ? "Audio/Explosions/Far" : "Audio/Explosions/Near");
        source->SetClip(clip != nullptr ? std::move(clip) : MakeBang(_bangSeconds));
    }
    DefaultMixerGroup(*source, MixerGroups::SoundFx);
    source->SetLoop(false);
    if (_near) {
        source->SetSpatial(false);
    }
    // A far bang can outlast the visuals: 686 m away, a 1.2 s clip ends at 3.2 s, past a 2 s
    // lifetime.
    _end = std::max(_lifetime, _soundDelay + source->Clip()->Length());
    _soundPending = true;
}

void ExplosionEffect::Start() {
    // Before the first Update _age is 0, so a near bang starts now and a distant one waits.
    PlayWhenHeard();
    const glm::vec3 position = GetTransform().GetPosition();
    if (engine::GameObject* effect = SpawnEffect(_effect, position)) {
        Scale(effect->GetTransform(), _effectScale);
    }
    LeaveScorch(position);
    CameraShake::Explosion(position, _shake);
}

void ExplosionEffect::LeaveScorch(const glm::vec3& position) const {
    if (_scorch.empty()) {
        return;
    }
    // On the ground or a building, never on a vehicle or a drone (the mark would float when
    // they move).
    const std::uint32_t surfaces = engine::LayerMask::GetMask({"Default", "Ground", "Objects"});
    engine::RaycastHit hit;
    // Cast from half a metre up so a blast right on the surface still finds it; the extra length
    // keeps the reach below the blast at _scorchReach.
    if (!engine::Physics::Raycast(position + glm::vec3(0.0f, 0.5f, 0.0f),
                                  glm::vec3(0.0f, -1.0f, 0.0f), _scorchReach + 0.5f, surfaces, hit,
                                  engine::QueryTriggers::Ignore)) {
        return;
    }
    // Lying on the surface, a hair above it so it does not flicker through.
    const glm::quat along = glm::rotation(glm::vec3(0.0f, 1.0f, 0.0f), hit.normal);
    if (engine::GameObject* mark = SpawnEffect(_scorch, hit.point + hit.normal * 0.03f, along)) {
        mark->GetTransform().SetLocalScale(glm::vec3(std::max(_effectScale, 0.3f)));
    }
}

void ExplosionEffect::PlayWhenHeard() {
    if (!_soundPending || _age < _soundDelay) {
        return;
    }
    _soundPending = false;
    if (auto* source = GetComponent<engine::AudioSource>()) {
        source->Play();
    }
}

void ExplosionEffect::Update() {
    _age += engine::Time::DeltaTime();
    PlayWhenHeard();
    if (engine::Transform* flash = _flash.Get()) {
        const float k = _age / (_lifetime * 0.5f);
        // With a 2 s lifetime and a scale of 6 the flash grows from 1.8 to 6 over the first
        // second, then drops to zero.
        const float size = k < 1.0f ? _flashScale * (0.3f + 0.7f * k) : 0.0f;
        flash->SetLocalScale(glm::vec3(size));
    }
    if (_age >= _end) {
        engine::Destroy(GetGameObject());
    }
}

}  // namespace game
