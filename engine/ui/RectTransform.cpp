/*
 * Computes where a UI rectangle lies in its canvas and converts points between the rectangle and
 * the screen. Place climbs the parents to a root canvas, then applies PlaceChild once per level on
 * the way back down, combining pivot positions and scales. The screen queries pass that placement
 * through the frame the canvas computes. Placements are not cached, so each query walks the
 * hierarchy again and sees changed values at once.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiMath.h"

namespace engine::ui {

namespace {

bool Singular(const RectPlacement& p) {
    return p.scale.x == 0.0f || p.scale.y == 0.0f;
}

glm::vec2 Scale2(const Transform& t) {
    const glm::vec3& s = t.GetLocalScale();
    return {s.x, s.y};
}

}  // namespace

// The parent's rectangle is (-400, -300) with size 800 x 600. Anchors of 0.5, a position of (10,
// 0) and a size delta of 100 x 100 give a pivot at (10, 0) and, with a pivot of 0.5, the rectangle
// (-50, -50, 100, 100). Anchors 0 to 1 with a delta of -20 give 780 x 580 instead. Local scale
// changes only `out.scale`, never the rectangle's own units.
void RectTransform::PlaceChild(const RectPlacement& parent, const RectTransform* child,
                               glm::vec2 localScale, RectPlacement& out, glm::vec2& pivotInParent) {
    if (child == nullptr) {
        out.rect = parent.rect;
        out.origin = parent.origin;
        out.scale = parent.scale * localScale;
        pivotInParent = {0.0f, 0.0f};
        return;
    }
    const glm::vec2 parentMin(parent.rect.x, parent.rect.y);
    const glm::vec2 parentSize(parent.rect.width, parent.rect.height);
    const glm::vec2 anchorMin = parentMin + child->_anchorMin * parentSize;
    const glm::vec2 anchorMax = parentMin + child->_anchorMax * parentSize;
    const glm::vec2 size = (anchorMax - anchorMin) + child->_sizeDelta;
    pivotInParent = anchorMin + (anchorMax - anchorMin) * child->_pivot + child->_anchoredPosition;
    out.rect = Rect{-child->_pivot.x * size.x, -child->_pivot.y * size.y, size.x, size.y};
    out.origin = parent.ToCanvas(pivotInParent);
    out.scale = parent.scale * localScale;
}

// On failure neither `out` nor `*canvas` is written, since both are first set at the root canvas
// and nothing can fail after that. `canvas` may be null. A canvas that is not a root is placed
// like an ordinary object.
bool RectTransform::Place(const GameObject& object, RectPlacement& out, const Canvas** canvas) {
    if (const Canvas* own = object.GetComponent<Canvas>(); own != nullptr && own->IsRootCanvas()) {
        out = own->RootPlacement();
        if (canvas != nullptr) {
            *canvas = own;
        }
        return true;
    }
    const Transform* parent = object.GetTransform().GetParent();
    if (parent == nullptr) {
        return false;
    }
    RectPlacement parentPlacement;
    if (!Place(parent->GetGameObject(), parentPlacement, canvas)) {
        return false;
    }
    glm::vec2 ignored;
    PlaceChild(parentPlacement, object.GetComponent<RectTransform>(), Scale2(object.GetTransform()),
               out, ignored);
    return true;
}

Rect RectTransform::GetRect() const {
    RectPlacement placement;
    if (HasGameObject() && Place(GetGameObject(), placement, nullptr)) {
        return placement.rect;
    }
    // Outside any canvas the anchors span nothing.
    return Rect{-_pivot.x * _sizeDelta.x, -_pivot.y * _sizeDelta.y, _sizeDelta.x, _sizeDelta.y};
}

glm::vec2 RectTransform::GetSize() const {
    const Rect r = GetRect();
    return {r.width, r.height};
}

// The size is the anchors' span plus the size delta, so adding the shortfall is enough. With a
// span of 400 and a delta of -20 the size is 380; asking for 300 adds -80, and 400 - 100 is 300.
void RectTransform::SetSize(glm::vec2 size) {
    _sizeDelta += size - GetSize();
}

Canvas* RectTransform::GetCanvas() const {
    if (!HasGameObject()) {
        return nullptr;
    }
    Canvas* found = nullptr;
    // Climbs to the top without stopping at the first hit, so of several canvases on the way the
    // highest one is returned.
    for (const Transform* t = &GetTransform(); t != nullptr; t = t->GetParent()) {
        if (Canvas* c = t->GetGameObject().GetComponent<Canvas>()) {
            found = c;
        }
    }
    return found;
}

bool RectTransform::LocalPointToScreenPoint(glm::vec2 localPoint, glm::vec2& screenPoint) const {
    RectPlacement placement;
    const Canvas* canvas = nullptr;
    if (!HasGameObject() || !Place(GetGameObject(), placement, &canvas) || Singular(placement)) {
        return false;
    }
    // Place sets `canvas` whenever it succeeds, so the pointer needs no check of its own.
    const Canvas::Frame frame = canvas->ComputeFrame();
    if (!frame.drawable) {
        return false;
    }
    screenPoint = frame.CanvasToScreen(placement.ToCanvas(localPoint));
    return true;
}

bool RectTransform::ScreenPointToLocalPoint(glm::vec2 screenPoint, glm::vec2& localPoint) const {
    RectPlacement placement;
    const Canvas* canvas = nullptr;
    // A zero scale has to be refused before FromCanvas divides by it.
    if (!HasGameObject() || !Place(GetGameObject(), placement, &canvas) || Singular(placement)) {
        return false;
    }
    const Canvas::Frame frame = canvas->ComputeFrame();
    if (!frame.drawable || !frame.Covers(screenPoint)) {
        return false;
    }
    localPoint = placement.FromCanvas(frame.ScreenToCanvas(screenPoint));
    return true;
}

bool RectTransform::GetScreenRect(Rect& out) const {
    RectPlacement placement;
    const Canvas* canvas = nullptr;
    // Unlike the point conversions, this does not refuse a zero scale, because nothing here
    // divides by the placement's scale.
    if (!HasGameObject() || !Place(GetGameObject(), placement, &canvas)) {
        return false;
    }
    const Canvas::Frame frame = canvas->ComputeFrame();
    if (!frame.drawable) {
        return false;
    }
    out = frame.ToScreen(placement);
    return true;
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screenPoint) const {
    Rect r;
    return GetScreenRect(r) && RectContains(r, screenPoint);
}

}  // namespace engine::ui
