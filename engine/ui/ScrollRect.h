#pragma once
// A scroll view for lists of cards: dragging anywhere on it (cards included, unless they handle
// drags themselves) or turning the mouse wheel over it moves its content along the enabled
// axes (`scrollSensitivity` units a notch), kept inside the viewport's bounds;
// content smaller than the viewport rests at the top (and left). The content is a child of the
// viewport (the scroll view's own rectangle when none is set), which usually carries a RectMask
// and whose content usually carries a layout group with fitContent.

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/scene/RefCodec.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IScrollHandler.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

class ScrollRect : public Behaviour, public IDragHandler, public IScrollHandler {
public:
    RectTransform* GetContent() const { return _content.Get(); }
    void SetContent(RectTransform* content) { _content = content; }
    // The viewport: set, or the scroll view's own rectangle.
    RectTransform* GetViewport() const;
    void SetViewport(RectTransform* viewport) { _viewport = viewport; }
    bool GetHorizontal() const { return _horizontal; }
    void SetHorizontal(bool horizontal) { _horizontal = horizontal; }
    bool GetVertical() const { return _vertical; }
    void SetVertical(bool vertical) { _vertical = vertical; }
    float GetScrollSensitivity() const { return _scrollSensitivity; }
    void SetScrollSensitivity(float units) { _scrollSensitivity = units; }

    // Per axis: 0 at the left/bottom end, 1 at the right/top end; 1 on an axis with nothing to
    // scroll vertically, 0 horizontally (where the content rests).
    glm::vec2 GetNormalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 position);
    // Moves the content by `delta` local units of the viewport, then keeps it in bounds.
    void ScrollBy(glm::vec2 delta);

    void OnDrag(const PointerEventData& eventData) override;
    // Wheel up shows what lies above (the content moves down); on a view that scrolls only
    // sideways the vertical wheel moves it along.
    void OnScroll(const PointerEventData& eventData) override;
    // Keeps the content in bounds after it grew or shrank.
    void LateUpdate() override;

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v("content", _content);
        v("viewport", _viewport);
        v("horizontal", _horizontal);
        v("vertical", _vertical);
        v("scrollSensitivity", _scrollSensitivity);
    }

private:
    struct Bounds {
        glm::vec2 viewMin, viewMax;        // viewport rectangle, viewport units
        glm::vec2 contentMin, contentMax;  // content rectangle, viewport units
    };
    bool ComputeBounds(Bounds& out) const;
    void Clamp();

    Ref<RectTransform> _content;
    Ref<RectTransform> _viewport;
    bool _horizontal = false;
    bool _vertical = true;
    float _scrollSensitivity = 60.0f;
};

}  // namespace engine::ui
