/*
 * Plays looping engine and track sounds for a vehicle and follows its agent's speed with their
 * volume and pitch. The sources are made in the first Update rather than in Awake, because the
 * choice depends on the enemy's kind. Later frames only adjust them, until the enemy is destroyed
 * and both are stopped for good.
 */
#include "game/enemies/VehicleSound.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/core/SoundSources.h"
#include "game/enemies/EnemyBase.h"

namespace game {

namespace {

constexpr float kFullSpeed = 10.0f;  // m/s: a vehicle pushing hard along a road

bool HasTracks(EnemyId id) {
    return id == EnemyId::MediumTank || id == EnemyId::HeavyTank || id == EnemyId::AFV;
}

}  // namespace

float VehicleSound::EngineVolumeAt(float speed) {
    // A standing vehicle idles at 0.2; 5 m/s gives 0.35, and from 10 m/s it stays at 0.5.
    return 0.2f + 0.3f * std::clamp(speed / kFullSpeed, 0.0f, 1.0f);
}

float VehicleSound::EnginePitchAt(float speed) {
    // Runs from 0.8 at rest to 1.3 at full speed.
    return 0.8f + 0.5f * std::clamp(speed / kFullSpeed, 0.0f, 1.0f);
}

float VehicleSound::TracksVolumeAt(float speed) {
    // Silent at rest and at its full 0.45 from 5 m/s, half the speed at which the engine peaks.
    return 0.45f * std::clamp(speed / (0.5f * kFullSpeed), 0.0f, 1.0f);
}

void VehicleSound::Awake() {
    _enemy = GetComponent<EnemyBase>();
    _agent = GetComponent<engine::NavMeshAgent>();
}

// On the first frame, once the spawner has told the enemy what kind it is.
void VehicleSound::Begin() {
    // Set even when no source is made: infantry leaves both pointers null, and the later frames
    // skip them.
    _begun = true;
    if (_enemy == nullptr || _enemy->EnemyId() == EnemyId::Infantry) {
        return;
    }
    engine::GameObject& object = GetGameObject();
    _engine = AddSoundSource(object, {.clip = "Audio/Vehicles/Engine",
                                      .loop = true,
                                      .spatial = true,
                                      .minDistance = 8.0f,
                                      .maxDistance = 400.0f});
    // Other kinds keep a null track source, which every use below checks for.
    if (HasTracks(_enemy->EnemyId())) {
        _tracks = AddSoundSource(object, {.clip = "Audio/Vehicles/Tracks",
                                          .loop = true,
                                          .spatial = true,
                                          .volume = 0.0f,
                                          .minDistance = 6.0f,
                                          .maxDistance = 250.0f});
    }
    for (engine::AudioSource* source : {_engine, _tracks}) {
        if (source != nullptr) {
            source->Play();
        }
    }
}

void VehicleSound::Update() {
    if (!_begun) {
        Begin();
    }
    if (_silenced) {
        return;
    }
    // The flag makes the stop happen once and keeps later frames from touching the sources.
    if (_enemy != nullptr && _enemy->IsDestroyed()) {
        _silenced = true;
        for (engine::AudioSource* source : {_engine, _tracks}) {
            if (source != nullptr) {
                source->Stop();
            }
        }
        return;
    }
    // A missing or disabled agent counts as standing still, which leaves the engine idling and the
    // tracks silent.
    const float speed =
        _agent != nullptr && _agent->IsEnabled() ? glm::length(_agent->GetVelocity()) : 0.0f;
    if (_engine != nullptr) {
        _engine->SetVolume(EngineVolumeAt(speed));
        _engine->SetPitch(EnginePitchAt(speed));
    }
    if (_tracks != nullptr) {
        _tracks->SetVolume(TracksVolumeAt(speed));
        // Unlike the volume this has no upper limit: 10 m/s gives 1.3 and 20 m/s gives 1.9.
        _tracks->SetPitch(0.7f + 0.06f * speed);
    }
}

}  // namespace game
