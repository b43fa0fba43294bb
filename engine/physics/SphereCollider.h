#pragma once
// A sphere collider around `center`; its radius grows with the largest scale of the object.

#include <glm/vec3.hpp>

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
public:
    const glm::vec3& GetCenter() const { return _center; }
    void SetCenter(const glm::vec3& center);
    float GetRadius() const { return _radius; }
    void SetRadius(float radius);

    template <class V>
    void Reflect(V& v) {
        Collider::Reflect(v);
        v("center", _center);
        v("radius", _radius);
    }

private:
    ColliderShape BuildShape(const glm::vec3& scale) const override;

    glm::vec3 _center{0.0f};
    float _radius = 0.5f;
};

}  // namespace engine
