#pragma once
// A small 3D set inside a UI template (a model and the camera that films it for a CameraImage),
// so that it lives and dies with its window. The canvas layout does not place this object or
// anything below it: it holds the object at `position` in the world, unrotated and at its own
// scale whatever the canvas above does, far from the scene so that no other camera sees it.

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"

namespace engine::ui {

class UiStage final : public Behaviour {
public:
    const glm::vec3& GetPosition() const { return _position; }
    void SetPosition(const glm::vec3& position) { _position = position; }

    // Called by the canvas layout each frame.
    void Hold();

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v("position", _position);
    }

private:
    glm::vec3 _position{0.0f, -10000.0f, 0.0f};
};

}  // namespace engine::ui
