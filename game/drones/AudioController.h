#pragma once
// The strike drone's motor: a looping hum whose volume and pitch rise with speed. Without a clip
// in the template it makes its own.

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/RefCodec.h"

namespace game {

class AudioController final : public engine::Behaviour {
public:
    void Awake() override;
    void Start() override;
    void Update() override;

    // Motor volume and pitch at `speed` m/s.
    float VolumeAt(float speed) const { return _volume + speed * _volumeVelocityMultiplier; }
    float PitchAt(float speed) const { return _pitch + speed * _pitchVelocityMultiplier; }

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v("_audioSource", _audioSource);
        v("_volume", _volume);
        v("_volumeVelocityMultiplier", _volumeVelocityMultiplier);
        v("_pitch", _pitch);
        v("_pitchVelocityMultiplier", _pitchVelocityMultiplier);
    }

private:
    engine::Ref<engine::AudioSource> _audioSource;
    float _volume = 0.1f;
    float _volumeVelocityMultiplier = 0.005f;
    float _pitch = 1.0f;
    float _pitchVelocityMultiplier = 0.0035f;
    engine::Rigidbody* _rigidbody = nullptr;
};

}  // namespace game
