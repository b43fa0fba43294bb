#pragma once
// A box collider: `size` edge lengths around `center`, both in the object's own axes and scaled
// with the object.

#include <glm/vec3.hpp>

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    const glm::vec3& GetCenter() const { return _center; }
    void SetCenter(const glm::vec3& center);
    const glm::vec3& GetSize() const { return _size; }
    void SetSize(const glm::vec3& size);

    template <class V>
    void Reflect(V& v) {
        Collider::Reflect(v);
        v("center", _center);
        v("size", _size);
    }

private:
    ColliderShape BuildShape(const glm::vec3& scale) const override;

    glm::vec3 _center{0.0f};
    glm::vec3 _size{1.0f};
};

}  // namespace engine
