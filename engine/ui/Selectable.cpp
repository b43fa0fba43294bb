/*
 * Tracks how many presses hold a widget down and picks its tint from that and from whether it may
 * be used. Presses count only while IsInteractable holds, and RefreshTint turns the current state
 * into a colour.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::ui {

bool Selectable::IsInteractable() const {
    return _interactable && IsActiveAndEnabled() &&
           CanvasGroup::Evaluate(GetGameObject()).interactable;
}

void Selectable::Awake() {
    // A graphic that is already set wins over the one on this object.
    if (!_targetGraphic) {
        _targetGraphic = GetComponent<Graphic>();
    }
}

void Selectable::OnDisable() {
    // Releases may not arrive while disabled, so held presses are dropped to avoid a stuck pressed
    // look.
    _pressCount = 0;
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (IsInteractable()) {
        ++_pressCount;
    }
}

void Selectable::OnPointerUp(const PointerEventData&) {
    if (_pressCount > 0) {
        --_pressCount;
    }
}

void Selectable::RefreshTint(bool groupsAllowInteraction) {
    Graphic* graphic = _targetGraphic.Get();
    if (graphic == nullptr) {
        return;
    }
    // Disabled takes precedence over pressed.
    if (!_interactable || !groupsAllowInteraction) {
        graphic->SetTint(_disabledColor);
    } else if (_pressCount > 0) {
        graphic->SetTint(_pressedColor);
    } else {
        graphic->SetTint(_normalColor);
    }
}

}  // namespace engine::ui
