#pragma once
// The ears of the scene, usually on the camera: spatial sources are heard from its position and
// facing. With several enabled, the one enabled last listens.

#include "engine/core/Behaviour.h"

namespace engine {

class AudioListener final : public Behaviour {
public:
    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
    }

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
