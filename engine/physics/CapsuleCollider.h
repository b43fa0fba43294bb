#pragma once
// A capsule collider: a cylinder with half-sphere ends, `height` from end to end (never less
// than the diameter) along the object's x, y or z axis (`direction` 0, 1 or 2), around `center`.

#include <glm/vec3.hpp>

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
public:
    const glm::vec3& GetCenter() const { return _center; }
    void SetCenter(const glm::vec3& center);
    float GetRadius() const { return _radius; }
    void SetRadius(float radius);
    float GetHeight() const { return _height; }
    void SetHeight(float height);
    int GetDirection() const { return _direction; }
    void SetDirection(int axis);

    template <class V>
    void Reflect(V& v) {
        Collider::Reflect(v);
        v("center", _center);
        v("radius", _radius);
        v("height", _height);
        v("direction", _direction);
    }

private:
    ColliderShape BuildShape(const glm::vec3& scale) const override;

    glm::vec3 _center{0.0f};
    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = 1;
};

}  // namespace engine
