#pragma once
// A scene's light and air: the ambient light that reaches every lit surface, and distance fog
// (linear from start to end distance, measured from the camera). The last enabled one wins;
// without any the defaults below apply.

#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"

namespace engine {

class RenderSettings final : public Behaviour {
public:
    glm::vec4 ambientLight{0.35f, 0.37f, 0.42f, 1.0f};
    bool fog = false;
    glm::vec4 fogColor{0.6f, 0.65f, 0.7f, 1.0f};
    float fogStartDistance = 50.0f;
    float fogEndDistance = 300.0f;

    // The active settings, or defaults when no scene provides them.
    static const RenderSettings& Current();
    void OnEnable() override;
    void OnDisable() override;

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v("ambientLight", ambientLight);
        v("fog", fog);
        v("fogColor", fogColor);
        v("fogStartDistance", fogStartDistance);
        v("fogEndDistance", fogEndDistance);
    }
};

}  // namespace engine
