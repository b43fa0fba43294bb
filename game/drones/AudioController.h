#pragma once
// The strike drone's sound: a looping motor whose pitch and loudness follow the throttle and the
// speed (each drone names its own motor clip, so each has its own tone; without one it makes a
// hum), the wind that rises with speed, and the warning cues. The motor falls silent once the
// flight model is gone (propellers destroyed, battery flat).

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/RefCodec.h"
#include "game/drones/DroneWarningCues.h"

namespace game {

class StrikeDrone;

class AudioController final : public engine::Behaviour {
public:
    AudioController();
    ~AudioController() override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Motor volume and pitch at `speed` m/s and a motor effort of 0 (idle) to 1 (full throttle).
    float VolumeAt(float speed, float effort = 0.0f) const {
        return _volume + speed * _volumeVelocityMultiplier + effort * _volumeThrottleMultiplier;
    }
    float PitchAt(float speed, float effort = 0.0f) const {
        return _pitch + speed * _pitchVelocityMultiplier + effort * _pitchThrottleMultiplier;
    }
    // The wind's volume at `speed` m/s.
    float WindVolumeAt(float speed) const;
    // The throttle axis (-1..1) as the motors' effort, 0..1; hovering sits in the middle.
    static float EffortOf(float throttle);

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v("_audioSource", _audioSource);
        v("_volume", _volume);
        v("_volumeVelocityMultiplier", _volumeVelocityMultiplier);
        v("_volumeThrottleMultiplier", _volumeThrottleMultiplier);
        v("_pitch", _pitch);
        v("_pitchVelocityMultiplier", _pitchVelocityMultiplier);
        v("_pitchThrottleMultiplier", _pitchThrottleMultiplier);
        v("_windFullSpeed", _windFullSpeed);
        v("_windVolume", _windVolume);
    }

private:
    engine::Ref<engine::AudioSource> _audioSource;
    float _volume = 0.1f;
    float _volumeVelocityMultiplier = 0.005f;
    float _volumeThrottleMultiplier = 0.4f;
    float _pitch = 1.0f;
    float _pitchVelocityMultiplier = 0.0035f;
    float _pitchThrottleMultiplier = 0.45f;
    float _windFullSpeed = 45.0f;  // m/s where the wind is at its loudest
    float _windVolume = 0.3f;

    engine::Rigidbody* _rigidbody = nullptr;
    StrikeDrone* _drone = nullptr;
    engine::AudioSource* _wind = nullptr;
    float _effort = 0.0f;  // smoothed, so a stick flick does not click
    std::unique_ptr<DroneWarningCues> _cues;
};

}  // namespace game
