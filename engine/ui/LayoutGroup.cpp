/*
 * Sizes a group to its children and places them along one axis, both steps measuring through
 * ContentLength so that they agree on which children count. FitToChildren goes first and tells the
 * caller whether the group's size delta changed; ArrangeChildren then needs the rectangle that
 * results, since alignment and stretching are worked out from it. Sizes and positions are written
 * back into the children's own rectangles.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine::ui {

namespace {

// Children that take part: active, with a rectangle.
template <class F>
void ForEachChild(const Transform& parent, F&& f) {
    for (Transform* child : parent.Children()) {
        GameObject& object = child->GetGameObject();
        // Tests the child's own flag only, so an inactive child takes up neither room nor spacing.
        if (!object.ActiveSelf()) {
            continue;
        }
        if (RectTransform* rect = object.GetComponent<RectTransform>()) {
            f(*rect);
        }
    }
}

// The child's size inside a parent of `parentSize`, whatever its anchors are now.
glm::vec2 ChildSize(const RectTransform& child, glm::vec2 parentSize) {
    // Anchors 0 to 1 in a parent 300 wide with a delta of -20 give 280. Once ArrangeChildren has
    // collapsed the anchors, the delta alone is the size, so repeated layouts keep it.
    return (child.GetAnchorMax() - child.GetAnchorMin()) * parentSize + child.GetSizeDelta();
}

}  // namespace

float LayoutGroup::ContentLength(glm::vec2 ownSize) const {
    const bool vertical = IsVertical();
    float length = vertical ? _padding.top + _padding.bottom : _padding.left + _padding.right;
    int count = 0;
    ForEachChild(GetTransform(), [&](RectTransform& child) {
        const glm::vec2 size = ChildSize(child, ownSize);
        length += vertical ? size.y : size.x;
        ++count;
    });
    // Three children 40 high with spacing 5 and padding 10 at both ends give 20 + 120 + 10 = 150.
    // The lower bound keeps an empty group at its padding alone.
    return length + _spacing * static_cast<float>(std::max(count - 1, 0));
}

bool LayoutGroup::FitToChildren(RectTransform& self, glm::vec2 parentSize,
                                glm::vec2 ownSize) const {
    if (!_fitContent) {
        return false;
    }
    const int axis = IsVertical() ? 1 : 0;
    const float length = ContentLength(ownSize);
    glm::vec2 delta = self.GetSizeDelta();
    // The anchors already contribute this much, so the delta holds only the difference: a length
    // of 150 across a full 400 parent needs -250. The other axis is left as it is.
    const float span = (self.GetAnchorMax()[axis] - self.GetAnchorMin()[axis]) * parentSize[axis];
    if (delta[axis] == length - span) {
        return false;
    }
    delta[axis] = length - span;
    self.SetSizeDelta(delta);
    return true;
}

void LayoutGroup::ArrangeChildren(const Rect& ownRect) const {
    const bool vertical = IsVertical();
    const glm::vec2 ownSize(ownRect.width, ownRect.height);
    const float left = ownRect.x + _padding.left;
    const float top = ownRect.y + ownRect.height - _padding.top;
    const float innerWidth = ownRect.width - _padding.left - _padding.right;
    const float innerHeight = ownRect.height - _padding.top - _padding.bottom;
    // Padding is taken off again because the inner sizes it is compared with exclude it.
    const float content = ContentLength(ownSize) - (vertical ? _padding.top + _padding.bottom
                                                             : _padding.left + _padding.right);
    const float across = HorizontalFraction(_childAlignment);
    const float down = VerticalFraction(_childAlignment);
    // The children's anchor: the group's top-left corner.
    const glm::vec2 anchor(ownRect.x, ownRect.y + ownRect.height);
    // Only spare room is shared out by the alignment. Content longer than the group starts at the
    // top or left edge and runs past the far end.
    float cursor = vertical ? top - std::max(innerHeight - content, 0.0f) * down
                            : left + std::max(innerWidth - content, 0.0f) * across;
    ForEachChild(GetTransform(), [&](RectTransform& child) {
        glm::vec2 size = ChildSize(child, ownSize);
        glm::vec2 topLeft;
        if (vertical) {
            if (_stretchChildren) {
                size.x = innerWidth;
            }
            topLeft = {left + (innerWidth - size.x) * across, cursor};
            // y points up, so a column moves down by subtracting.
            cursor -= size.y + _spacing;
        } else {
            if (_stretchChildren) {
                size.y = innerHeight;
            }
            topLeft = {cursor, top - (innerHeight - size.y) * down};
            cursor += size.x + _spacing;
        }
        const glm::vec2 pivot = child.GetPivot();
        // From the top-left corner, a pivot of (0.5, 0.5) in a 100 by 40 child lies 50 right and
        // 20 down.
        const glm::vec2 pivotPosition =
            topLeft + glm::vec2(pivot.x * size.x, -(1.0f - pivot.y) * size.y);
        // With both anchors on one point, the size delta is the full size and the anchored
        // position is the pivot's offset from that corner. The size had to be read earlier, while
        // the old anchors still counted towards it.
        child.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        child.SetSizeDelta(size);
        child.SetAnchoredPosition(pivotPosition - anchor);
    });
}

}  // namespace engine::ui
