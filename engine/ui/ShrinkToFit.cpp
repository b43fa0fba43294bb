/*
 * Computes one uniform scale from a parent's size and writes it, with matching anchors, pivot,
 * position and size, onto a rectangle and its Transform, skipping values that already match.
 */
#include "engine/ui/ShrinkToFit.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

float ShrinkToFit::ScaleFor(glm::vec2 parentSize) const {
    float scale = 1.0f;
    for (int axis = 0; axis < 2; ++axis) {
        // The tighter axis wins: a minimum of 800x600 in a 400x600 parent gives 0.5. Skipping zero
        // sizes also keeps the scale above 0, which Fit divides by.
        if (_minimumSize[axis] > 0.0f && parentSize[axis] > 0.0f) {
            scale = std::min(scale, parentSize[axis] / _minimumSize[axis]);
        }
    }
    return scale;
}

void ShrinkToFit::Fit(RectTransform& rect, glm::vec2 parentSize) const {
    const float scale = ScaleFor(parentSize);
    // Laid out on parent / scale units, then scaled down by `scale`: exactly the parent again.
    const glm::vec2 sizeDelta = parentSize * (1.0f / scale - 1.0f);
    if (rect.GetAnchorMin() != glm::vec2(0.0f) || rect.GetAnchorMax() != glm::vec2(1.0f)) {
        rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    }
    if (rect.GetPivot() != glm::vec2(0.5f)) {
        rect.SetPivot({0.5f, 0.5f});
    }
    if (rect.GetAnchoredPosition() != glm::vec2(0.0f)) {
        rect.SetAnchoredPosition({0.0f, 0.0f});
    }
    // With parent width 400 and scale 0.5 this is 400, so children get 800 units, shown as 400.
    if (rect.GetSizeDelta() != sizeDelta) {
        rect.SetSizeDelta(sizeDelta);
    }
    Transform& transform = rect.GetTransform();
    const glm::vec3 scale3(scale, scale, transform.GetLocalScale().z);
    if (transform.GetLocalScale() != scale3) {
        transform.SetLocalScale(scale3);
    }
}

}  // namespace engine::ui
