/*
 * A press raises the shared event first, then the button's own, then the bound calls.
 */
#include "engine/ui/Button.h"

namespace engine::ui {

void Button::Press() {
    if (!IsInteractable()) {
        return;
    }
    _onAnyClick.Raise();
    _onClick.Raise();
    _onClickCalls.Invoke();
}

void Button::OnPointerClick(const PointerEventData&) {
    Press();
}

}  // namespace engine::ui
