#pragma once
// One effect made of several emitters on an object and its children (a fireball, its smoke,
// its debris): the object removes itself once none of them emits or has particles left, or at
// `maxLifetime` seconds at the latest (0: no limit).

#include "engine/core/Behaviour.h"

namespace engine {

class Transform;

class ParticleEffect final : public Behaviour {
public:
    float maxLifetime = 0.0f;

    void Update() override;

    // Some emitter below is still emitting or has particles in flight.
    bool IsAlive() const;

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v("maxLifetime", maxLifetime);
    }

private:
    float _age = 0.0f;
};

}  // namespace engine
