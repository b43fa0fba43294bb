#pragma once
// Places the active children of its object one after another, top to bottom (vertical) or left
// to right (horizontal), inside its rectangle less the padding, with `spacing` between them.
// Children keep their own size along the axis; across it they are stretched to the inner size
// (`stretchChildren`) or keep theirs and are placed by `childAlignment`, which also places the
// whole column or row when it is shorter than the group. With `fitContent` the group sizes
// itself along its axis to hold all children (the content of a scroll view). The canvas layout
// calls it every frame and it drives its children's anchors, positions and sizes.

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/platform/Screen.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextAnchor.h"

namespace engine::ui {

class RectTransform;

class LayoutGroup : public Behaviour {
public:
    const RectOffset& GetPadding() const { return _padding; }
    void SetPadding(const RectOffset& padding) { _padding = padding; }
    float GetSpacing() const { return _spacing; }
    void SetSpacing(float spacing) { _spacing = spacing; }
    TextAnchor GetChildAlignment() const { return _childAlignment; }
    void SetChildAlignment(TextAnchor alignment) { _childAlignment = alignment; }
    bool GetStretchChildren() const { return _stretchChildren; }
    void SetStretchChildren(bool stretch) { _stretchChildren = stretch; }
    bool GetFitContent() const { return _fitContent; }
    void SetFitContent(bool fit) { _fitContent = fit; }

    virtual bool IsVertical() const = 0;

    // With fitContent, sets the size delta of `self` (the group's own rectangle) along the axis
    // so that it holds every child; `parentSize` is the size of the rectangle it is anchored in,
    // `ownSize` its present size. False when nothing needed to change.
    bool FitToChildren(RectTransform& self, glm::vec2 parentSize, glm::vec2 ownSize) const;
    // Sets the children's anchors to the group's top-left corner, then their positions (and
    // cross sizes when stretching) inside `ownRect`, the group's rectangle around its pivot.
    void ArrangeChildren(const Rect& ownRect) const;

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v("padding", _padding);
        v("spacing", _spacing);
        v("childAlignment", _childAlignment);
        v("stretchChildren", _stretchChildren);
        v("fitContent", _fitContent);
    }

protected:
    LayoutGroup() = default;

private:
    // Sizes of the laid-out children along the axis, with padding and spacing.
    float ContentLength(glm::vec2 ownSize) const;

    RectOffset _padding;
    float _spacing = 0.0f;
    TextAnchor _childAlignment = TextAnchor::UpperLeft;
    bool _stretchChildren = true;
    bool _fitContent = false;
};

}  // namespace engine::ui
