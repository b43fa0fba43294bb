#pragma once
// A vehicle's engine and, on tanks, its tracks: looping sources heard from where the vehicle
// is, fading with distance, their pitch and loudness rising with its speed. Both fall silent
// when the vehicle is destroyed.

#include "engine/core/Behaviour.h"

namespace engine {
class AudioSource;
class NavMeshAgent;
}  // namespace engine

namespace game {

class EnemyBase;

class VehicleSound final : public engine::Behaviour {
public:
    void Awake() override;
    void Update() override;

    // The engine's and the tracks' volume and pitch at `speed` m/s.
    static float EngineVolumeAt(float speed);
    static float EnginePitchAt(float speed);
    static float TracksVolumeAt(float speed);

private:
    void Begin();

    EnemyBase* _enemy = nullptr;
    engine::NavMeshAgent* _agent = nullptr;
    engine::AudioSource* _engine = nullptr;
    engine::AudioSource* _tracks = nullptr;
    bool _begun = false;
    bool _silenced = false;
};

}  // namespace game
