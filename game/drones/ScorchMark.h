#pragma once
// The dark mark a charge leaves on the ground: shown for `_lifetime` seconds, the last
// `_fadeSeconds` of them fading, then removed. Its look is the MeshRenderers below it.

#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class ScorchMark final : public engine::Behaviour {
public:
    void Start() override;
    void Update() override;

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v("_lifetime", _lifetime);
        v("_fadeSeconds", _fadeSeconds);
    }

private:
    float _lifetime = 45.0f;
    float _fadeSeconds = 8.0f;
    float _age = 0.0f;
    float _alpha = 1.0f;                        // the authored opacity
    std::vector<engine::MeshRenderer*> _parts;  // owned by this object's tree
};

}  // namespace game
