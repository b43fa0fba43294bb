/*
 * Builds a Bullet box from the size and centre, scaled with the object; each setter reports the
 * change so that the shape is built again.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include "engine/physics/BulletMath.h"

namespace engine {

void BoxCollider::SetCenter(const glm::vec3& center) {
    _center = center;
    ShapeChanged();
}

void BoxCollider::SetSize(const glm::vec3& size) {
    _size = size;
    ShapeChanged();
}

ColliderShape BoxCollider::BuildShape(const glm::vec3& scale) const {
    // Negative sizes count as positive, and a flat side keeps a tiny thickness.
    const glm::vec3 half = glm::max(glm::abs(_size * scale) * 0.5f, glm::vec3(1e-4f));
    auto box = std::make_unique<btBoxShape>(ToBullet(half));
    // The margin lies inside the box; a thin box keeps a thin one.
    box->setMargin(std::min(0.04f, 0.25f * std::min({half.x, half.y, half.z})));
    ColliderShape built;
    built.shape = std::move(box);
    built.offset = _center * scale;
    built.volume = 8.0f * half.x * half.y * half.z;
    return built;
}

}  // namespace engine
