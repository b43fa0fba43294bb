#pragma once
// A gate of the training ground: the opening between two poles, `_width` across and `_height`
// up from the ground, in the plane of the object's right and up axes (the object stands on the
// ground midway between the poles). Answers whether a straight move went through it, either way.

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"

namespace game {

class TrainingGate final : public engine::Behaviour {
public:
    // From `from` to `to` (world space) crosses the gate's plane inside the opening.
    bool Crossed(glm::vec3 from, glm::vec3 to) const;
    float Width() const { return _width; }
    float Height() const { return _height; }

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v("_width", _width);
        v("_height", _height);
    }

private:
    float _width = 10.0f;
    float _height = 8.0f;
};

}  // namespace game
