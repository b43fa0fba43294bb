/*
 * Pins a stage's transform to a fixed world pose by cancelling its parent's scale and then setting
 * world rotation and position.
 */
#include "engine/ui/UiStage.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine::ui {

namespace {

// A scale of nearly zero has no usable inverse and gives 1 instead.
float Inverse(float scale) {
    return std::abs(scale) > 1e-12f ? 1.0f / scale : 1.0f;
}

}  // namespace

void UiStage::Hold() {
    Transform& transform = GetTransform();
    glm::vec3 scale(1.0f);
    if (const Transform* parent = transform.GetParent()) {
        const glm::vec3 above = parent->GetLossyScale();
        // Under a parent scaled by 0.02 the local scale becomes 50, for a world scale of 1. Any
        // local scale set elsewhere is overwritten.
        scale = {Inverse(above.x), Inverse(above.y), Inverse(above.z)};
    }
    if (transform.GetLocalScale() != scale) {
        transform.SetLocalScale(scale);
    }
    const glm::quat upright(1.0f, 0.0f, 0.0f, 0.0f);
    if (transform.GetRotation() != upright) {
        transform.SetRotation(upright);
    }
    if (transform.GetPosition() != _position) {
        transform.SetPosition(_position);
    }
}

}  // namespace engine::ui
