#pragma once
// The look and sound of an explosion: a bang, the fire, smoke and debris of the `_effect` prefab
// (which ends by itself), a scorch mark on the ground beneath, a shake of the scout's camera if it
// is near, an optional flash that grows and fades, and the object's removal once the bang is
// over. The bang is the near one in the listener's face (heard whole, even if the listener goes),
// else the far one from where it happened, heard after the time sound takes to get there.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/scene/RefCodec.h"

namespace game {

class ExplosionEffect final : public engine::Behaviour {
public:
    static constexpr float kSpeedOfSound = 343.0f;  // m/s

    void Awake() override;
    void Start() override;
    // Seconds from the blast until the listener hears it; whether it is the near bang.
    float SoundDelay() const { return _soundDelay; }
    bool IsNear() const { return _near; }
    void Update() override;

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v("_lifetime", _lifetime);
        v("_flash", _flash);
        v("_flashScale", _flashScale);
        v("_bangSeconds", _bangSeconds);
        v("_effect", _effect);
        v("_effectScale", _effectScale);
        v("_scorch", _scorch);
        v("_scorchReach", _scorchReach);
        v("_shake", _shake);
        v("_nearDistance", _nearDistance);
        v("_farDistance", _farDistance);
    }

private:
    void LeaveScorch(const glm::vec3& position) const;
    void PlayWhenHeard();

    float _lifetime = 2.0f;    // seconds until the object removes itself
    float _flashScale = 6.0f;  // the flash's largest size, metres
    float _bangSeconds = 1.2f;
    std::string _effect;        // resources path of the fire, smoke and debris
    float _effectScale = 1.0f;  // the warhead's blast against the authored one
    std::string _scorch;        // resources path of the mark left on the ground
    float _scorchReach = 4.0f;  // the ground must be this near below for a mark, metres
    float _shake = 1.0f;        // how hard a camera near the blast shakes
    engine::Ref<engine::Transform> _flash;
    float _nearDistance = 25.0f;  // closer than this the bang is heard flat, at once
    float _farDistance = 150.0f;  // farther than this only the dull far rumble arrives
    float _age = 0.0f;
    float _soundDelay = 0.0f;
    float _end = 0.0f;  // age at which the object goes: the flash and the sound are over
    bool _near = true;
    bool _soundPending = false;
};

}  // namespace game
