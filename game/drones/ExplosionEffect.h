#pragma once
// The look and sound of an explosion: a bang made on the spot, a flash that grows and fades, and
// the object's removal once the effect is over.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/scene/RefCodec.h"

namespace game {

class ExplosionEffect final : public engine::Behaviour {
public:
    void Start() override;
    void Update() override;

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v("_lifetime", _lifetime);
        v("_flash", _flash);
        v("_flashScale", _flashScale);
        v("_bangSeconds", _bangSeconds);
    }

private:
    float _lifetime = 2.0f;    // seconds until the object removes itself
    float _flashScale = 6.0f;  // the flash's largest size, metres
    float _bangSeconds = 1.2f;
    engine::Ref<engine::Transform> _flash;
    float _age = 0.0f;
};

}  // namespace game
