/*
 * Handles pointer clicks and presses from code alike: OnClick listeners run first, then the bound
 * calls.
 */
#include "engine/ui/Button.h"

#include "engine/core/TypeRegistry.h"

namespace engine::ui {

void Button::Press() {
    if (!IsInteractable()) {
        return;
    }
    _onClick.Raise();
    _onClickCalls.Invoke();
}

void Button::OnPointerClick(const PointerEventData&) {
    Press();
}

}  // namespace engine::ui

ENGINE_REGISTER_TYPE(engine::ui::Button);
