#pragma once
// Fills its parent like a fully stretched rectangle, but never lays its children out on less
// than `minimumSize` units: in a smaller parent (a phone held upright, a low landscape screen)
// it takes the minimum size and shrinks uniformly to fit, so a layout authored for a wide
// screen keeps its proportions, stays on screen and its buttons never run into one another.
// The canvas layout drives its anchors, size and local scale; 0 on an axis leaves it free.

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"

namespace engine::ui {

class RectTransform;

class ShrinkToFit : public Behaviour {
public:
    const glm::vec2& GetMinimumSize() const { return _minimumSize; }
    void SetMinimumSize(glm::vec2 size) { _minimumSize = size; }

    // The uniform scale for a parent of `parentSize` units: 1, or less when it is too small.
    float ScaleFor(glm::vec2 parentSize) const;
    // Sets `rect` and its Transform to fill a parent of `parentSize` at that scale.
    void Fit(RectTransform& rect, glm::vec2 parentSize) const;

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v("minimumSize", _minimumSize);
    }

private:
    glm::vec2 _minimumSize{0.0f, 0.0f};
};

}  // namespace engine::ui
