#pragma once
// A clickable widget: a click (down and up on it without dragging something else away) while it
// is interactable raises OnClick and makes the calls bound in its "onClick" list.

#include "engine/core/Event.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/PersistentCallList.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<>& OnClick() { return _onClick; }
    // Every button's click, for what answers all of them alike (the interface's click sound).
    static Event<>& OnAnyClick() { return _onAnyClick; }
    const PersistentCallList& OnClickCalls() const { return _onClickCalls; }

    // What a click does, also for code that presses the button itself.
    void Press();
    void OnPointerClick(const PointerEventData& eventData) override;

    template <class V>
    void Reflect(V& v) {
        Selectable::Reflect(v);
        v("onClick", _onClickCalls);
        v.Method("Press", &Button::Press);
    }

private:
    Event<> _onClick;
    PersistentCallList _onClickCalls;
    static inline Event<> _onAnyClick;
};

}  // namespace engine::ui
