/*
 * Scrolls a content rectangle inside a viewport by changing the content's anchored position. Drags
 * and wheel input go through ScrollBy, which ends in Clamp, and LateUpdate clamps again on its
 * own. ComputeBounds measures both rectangles in the viewport's local units, treating the content
 * as a direct child of the viewport. No scroll position is stored: the normalized position is
 * worked out from those bounds each time.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine::ui {

// Without a viewport of its own choosing, the scroll view uses the RectTransform on its own
// object; the result can still be null.
RectTransform* ScrollRect::GetViewport() const {
    if (RectTransform* viewport = _viewport.Get()) {
        return viewport;
    }
    return HasGameObject() ? GetComponent<RectTransform>() : nullptr;
}

bool ScrollRect::ComputeBounds(Bounds& out) const {
    const RectTransform* content = _content.Get();
    const RectTransform* viewport = GetViewport();
    if (content == nullptr || viewport == nullptr || content == viewport) {
        return false;
    }
    const Rect view = viewport->GetRect();
    // The parent keeps its default origin of 0 and scale of 1, so what ToCanvas returns below is
    // in viewport units. These are also the units of the content's anchored position, which lets
    // callers add a correction to it directly.
    RectPlacement parent;
    parent.rect = view;
    RectPlacement placed;
    glm::vec2 pivot;
    const glm::vec3& scale = content->GetTransform().GetLocalScale();
    RectTransform::PlaceChild(parent, content, {scale.x, scale.y}, placed, pivot);
    out.viewMin = {view.x, view.y};
    out.viewMax = {view.x + view.width, view.y + view.height};
    const glm::vec2 a = placed.ToCanvas({placed.rect.x, placed.rect.y});
    const glm::vec2 b =
        placed.ToCanvas({placed.rect.x + placed.rect.width, placed.rect.y + placed.rect.height});
    // A negative local scale swaps the corners, so they are sorted again to keep min below max.
    out.contentMin = glm::min(a, b);
    out.contentMax = glm::max(a, b);
    return true;
}

// With a view of 0 to 100, content at 10 to 210 is moved by -10 and content at -150 to 50 by +50,
// closing the gap at either edge. Content of height 60 at 20 to 80 moves by +20 to touch the top.
// A disabled axis is left where it is.
void ScrollRect::Clamp() {
    Bounds b;
    if (!ComputeBounds(b)) {
        return;
    }
    glm::vec2 correction(0.0f);
    const bool enabled[2] = {_horizontal, _vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!enabled[axis]) {
            continue;
        }
        const float view = b.viewMax[axis] - b.viewMin[axis];
        const float content = b.contentMax[axis] - b.contentMin[axis];
        if (content <= view) {
            // Short content rests at the top, or at the left.
            correction[axis] =
                axis == 1 ? b.viewMax.y - b.contentMax.y : b.viewMin.x - b.contentMin.x;
        } else if (b.contentMin[axis] > b.viewMin[axis]) {
            correction[axis] = b.viewMin[axis] - b.contentMin[axis];
        } else if (b.contentMax[axis] < b.viewMax[axis]) {
            correction[axis] = b.viewMax[axis] - b.contentMax[axis];
        }
    }
    // LateUpdate comes through here too, so the position is written only when there is something
    // to correct.
    if (correction != glm::vec2(0.0f)) {
        RectTransform* content = _content.Get();
        content->SetAnchoredPosition(content->GetAnchoredPosition() + correction);
    }
}

void ScrollRect::ScrollBy(glm::vec2 delta) {
    RectTransform* content = _content.Get();
    if (content == nullptr) {
        return;
    }
    if (!_horizontal) {
        delta.x = 0.0f;
    }
    if (!_vertical) {
        delta.y = 0.0f;
    }
    content->SetAnchoredPosition(content->GetAnchoredPosition() + delta);
    Clamp();
}

// x runs from 0 at the left to 1 at the right, y from 0 at the bottom to 1 at the top. With a view
// of 0 to 100 and content at -50 to 150 the travel is 100 and the result 0.5. An axis with no
// travel, or missing bounds, keeps the default of left and top.
glm::vec2 ScrollRect::GetNormalizedPosition() const {
    Bounds b;
    glm::vec2 result(0.0f, 1.0f);
    if (!ComputeBounds(b)) {
        return result;
    }
    for (int axis = 0; axis < 2; ++axis) {
        const float travel =
            (b.contentMax[axis] - b.contentMin[axis]) - (b.viewMax[axis] - b.viewMin[axis]);
        if (travel > 0.0f) {
            result[axis] = std::clamp((b.viewMin[axis] - b.contentMin[axis]) / travel, 0.0f, 1.0f);
        }
    }
    return result;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 position) {
    Bounds b;
    RectTransform* content = _content.Get();
    if (content == nullptr || !ComputeBounds(b)) {
        return;
    }
    glm::vec2 correction(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        const float travel =
            (b.contentMax[axis] - b.contentMin[axis]) - (b.viewMax[axis] - b.viewMin[axis]);
        if (travel > 0.0f) {
            // Inverse of the formula in GetNormalizedPosition. With a travel of 100 and a view
            // starting at 0, position 0.25 wants the content to start at -25; if it now starts at
            // -50, the correction is +25.
            const float wantedMin =
                b.viewMin[axis] - std::clamp(position[axis], 0.0f, 1.0f) * travel;
            correction[axis] = wantedMin - b.contentMin[axis];
        }
    }
    content->SetAnchoredPosition(content->GetAnchoredPosition() + correction);
    Clamp();
}

// Both ends of the movement are converted and then subtracted, which turns pixels into viewport
// units: at two pixels per unit, a drag of 30 pixels scrolls 15. If either end cannot be
// converted, this step of the drag is dropped.
void ScrollRect::OnDrag(const PointerEventData& eventData) {
    const RectTransform* viewport = GetViewport();
    glm::vec2 now;
    glm::vec2 before;
    if (viewport == nullptr || !viewport->ScreenPointToLocalPoint(eventData.position, now) ||
        !viewport->ScreenPointToLocalPoint(eventData.position - eventData.delta, before)) {
        return;
    }
    ScrollBy(now - before);
}

void ScrollRect::OnScroll(const PointerEventData& eventData) {
    glm::vec2 notches = eventData.scrollDelta;
    // A view that scrolls only sideways also follows a plain vertical wheel. One notch up becomes
    // x = -1, which moves the content right by the sensitivity and shows what lies to the left.
    if (!_vertical && _horizontal && notches.x == 0.0f) {
        notches = {-notches.y, 0.0f};
    }
    // Wheel up moves the content down to show what lies above; wheel right shows the right.
    ScrollBy({-notches.x * _scrollSensitivity, -notches.y * _scrollSensitivity});
}

// The content or the viewport can change size without any scrolling, so the limits are applied
// again here.
void ScrollRect::LateUpdate() {
    Clamp();
}

}  // namespace engine::ui
