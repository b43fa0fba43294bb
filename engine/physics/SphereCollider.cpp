/*
 * Turns a centre and a radius into a Bullet sphere, with the object's scale applied when the shape
 * is built.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btSphereShape.h>

namespace engine {

void SphereCollider::SetCenter(const glm::vec3& center) {
    _center = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

ColliderShape SphereCollider::BuildShape(const glm::vec3& scale) const {
    // Radius 0.5 at scale (1, 3, 2) gives 1.5; the floor keeps the sphere from shrinking to
    // nothing.
    const float radius = std::max(std::abs(_radius) * std::max({scale.x, scale.y, scale.z}), 1e-4f);
    ColliderShape built;
    built.shape = std::make_unique<btSphereShape>(radius);
    built.offset = _center * scale;
    built.volume = 4.0f / 3.0f * 3.14159265f * radius * radius * radius;
    return built;
}

}  // namespace engine
