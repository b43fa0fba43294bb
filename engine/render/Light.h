#pragma once
// The scene's directional light (sun): it shines along its transform's forward. The renderer
// uses the first enabled one; with none, only the ambient light shades lit materials.

#include "engine/core/Behaviour.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

class Light final : public Behaviour {
public:
    glm::vec4 color{1.0f, 0.96f, 0.88f, 1.0f};
    float intensity = 1.0f;

    // Towards where the light goes, in the world.
    glm::vec3 Direction() const;

    static Light* Main();
    void OnEnable() override;
    void OnDisable() override;

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v("color", color);
        v("intensity", intensity);
    }
};

}  // namespace engine
