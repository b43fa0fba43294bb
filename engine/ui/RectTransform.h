#pragma once
// The 2D layout of a UI object. The object's Transform keeps the hierarchy (and its local scale
// is honoured); this component says where the object's rectangle lies inside its parent's:
// anchors (fractions of the parent's rectangle), a pivot (fraction of its own), the pivot's
// offset from the anchors and how much larger than the anchors' span the rectangle is. Rotation
// is not supported for UI. The canvas layout writes the resulting pivot position back into the
// Transform's local position, so world positions of UI objects mean something: screen pixels
// on an overlay canvas, points on the canvas plane in front of the camera otherwise.
//
// Queries here compute from the current values at once; layout groups and sliders drive some
// of these values during the canvas layout.

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/platform/Screen.h"
#include "engine/ui/RectPlacement.h"

namespace engine::ui {

class Canvas;

class RectTransform : public Component {
public:
    const glm::vec2& GetAnchorMin() const { return _anchorMin; }
    void SetAnchorMin(glm::vec2 anchor) { _anchorMin = anchor; }
    const glm::vec2& GetAnchorMax() const { return _anchorMax; }
    void SetAnchorMax(glm::vec2 anchor) { _anchorMax = anchor; }
    void SetAnchors(glm::vec2 min, glm::vec2 max) {
        _anchorMin = min;
        _anchorMax = max;
    }
    const glm::vec2& GetPivot() const { return _pivot; }
    void SetPivot(glm::vec2 pivot) { _pivot = pivot; }
    const glm::vec2& GetAnchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(glm::vec2 position) { _anchoredPosition = position; }
    const glm::vec2& GetSizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(glm::vec2 delta) { _sizeDelta = delta; }

    // The rectangle around the pivot, in local units (canvas units unless scaled).
    Rect GetRect() const;
    glm::vec2 GetSize() const;
    // Keeps the anchors and sets the size delta so the rectangle gets `size`.
    void SetSize(glm::vec2 size);

    // The nearest root canvas above (or on) this object, or null.
    Canvas* GetCanvas() const;
    // In screen pixels, origin bottom-left; false (and `out` untouched) when the object is not
    // under a canvas that can be shown.
    bool GetScreenRect(Rect& out) const;
    // A local point (around the pivot) to screen pixels and back, through the canvas (and its
    // camera). False when there is no canvas, a camera canvas has no camera, the point lies
    // outside the camera's viewport, or a scale of zero makes the mapping singular.
    bool LocalPointToScreenPoint(glm::vec2 localPoint, glm::vec2& screenPoint) const;
    bool ScreenPointToLocalPoint(glm::vec2 screenPoint, glm::vec2& localPoint) const;
    bool ContainsScreenPoint(glm::vec2 screenPoint) const;

    // Where `object` lies in its canvas, walking up to the root canvas; false without one.
    static bool Place(const GameObject& object, RectPlacement& out, const Canvas** canvas);
    // A child's placement from its parent's; `child` may be null (an object without a
    // RectTransform fills its parent). `pivotInParent` is the child's pivot in parent units.
    static void PlaceChild(const RectPlacement& parent, const RectTransform* child,
                           glm::vec2 localScale, RectPlacement& out, glm::vec2& pivotInParent);

    template <class V>
    void Reflect(V& v) {
        v("anchorMin", _anchorMin);
        v("anchorMax", _anchorMax);
        v("pivot", _pivot);
        v("anchoredPosition", _anchoredPosition);
        v("sizeDelta", _sizeDelta);
    }

private:
    glm::vec2 _anchorMin{0.5f, 0.5f};
    glm::vec2 _anchorMax{0.5f, 0.5f};
    glm::vec2 _pivot{0.5f, 0.5f};
    glm::vec2 _anchoredPosition{0.0f, 0.0f};
    glm::vec2 _sizeDelta{100.0f, 100.0f};
};

}  // namespace engine::ui
