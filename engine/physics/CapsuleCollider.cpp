/*
 * Builds a Bullet capsule along one of the object's axes; each setter stores its value as given
 * and BuildShape brings it into range.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

namespace engine {

void CapsuleCollider::SetCenter(const glm::vec3& center) {
    _center = center;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    _height = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    _direction = axis;
    ShapeChanged();
}

ColliderShape CapsuleCollider::BuildShape(const glm::vec3& scale) const {
    // SetDirection does not check its value, so it is limited here before it indexes scale.
    const int axis = std::clamp(_direction, 0, 2);
    // The ends must stay round, so the larger of the two cross scales sets the radius.
    const float across = axis == 0   ? std::max(scale.y, scale.z)
                         : axis == 1 ? std::max(scale.x, scale.z)
                                     : std::max(scale.x, scale.y);
    const float radius = std::max(std::abs(_radius) * across, 1e-4f);
    const float height = std::max(std::abs(_height) * scale[axis], 2.0f * radius);
    // Bullet wants the length without the round ends. Radius 0.5 and height 2 leave 1; a height
    // below the diameter leaves 0, a sphere.
    const float straight = height - 2.0f * radius;
    ColliderShape built;
    if (axis == 0) {
        built.shape = std::make_unique<btCapsuleShapeX>(radius, straight);
    } else if (axis == 1) {
        built.shape = std::make_unique<btCapsuleShape>(radius, straight);
    } else {
        built.shape = std::make_unique<btCapsuleShapeZ>(radius, straight);
    }
    built.offset = _center * scale;
    const float pi = 3.14159265f;
    // A cylinder plus the two ends, which together make one sphere.
    built.volume = pi * radius * radius * (straight + 4.0f / 3.0f * radius);
    return built;
}

}  // namespace engine
