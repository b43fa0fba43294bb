/*
 * Moves and shows the stick's base according to the joystick type and passes the deflection to the
 * input service each frame. JoystickBase turns pointer events into deflection and calls back into
 * HandleInput, where a Dynamic base is shifted.
 */
#include "game/drones/InputJoystick.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace game {

ENGINE_REGISTER_TYPE(InputJoystick);

void InputJoystick::Awake() {
    _input = GetService<IInputWrapperService>();
}

void InputJoystick::Start() {
    JoystickBase::Start();
    // Home is read before SetMode, which writes it back to a Fixed base.
    if (const engine::ui::RectTransform* background = _background.Get()) {
        fixedPosition = background->GetAnchoredPosition();
    }
    SetMode(_joystickType);
}

void InputJoystick::SetMode(JoystickType type) {
    _joystickType = type;
    if (type == JoystickType::Fixed) {
        if (engine::ui::RectTransform* background = _background.Get()) {
            background->SetAnchoredPosition(fixedPosition);
        }
        ShowBackground(true);
    } else {
        ShowBackground(false);
    }
}

void InputJoystick::ShowBackground(bool shown) {
    if (engine::ui::RectTransform* background = _background.Get()) {
        background->GetGameObject().SetActive(shown);
    }
}

void InputJoystick::OnPointerDown(const engine::ui::PointerEventData& eventData) {
    if (_joystickType != JoystickType::Fixed) {
        if (engine::ui::RectTransform* background = _background.Get()) {
            // The base must move before the base class handles the press, as that measures from
            // the base's centre; a Floating stick thus starts undeflected.
            background->SetAnchoredPosition(ScreenPointToAnchoredPosition(eventData.position));
        }
        ShowBackground(true);
    }
    JoystickBase::OnPointerDown(eventData);
}

void InputJoystick::OnPointerUp(const engine::ui::PointerEventData& eventData) {
    if (_joystickType != JoystickType::Fixed) {
        ShowBackground(false);
    }
    JoystickBase::OnPointerUp(eventData);
}

void InputJoystick::HandleInput(float magnitude, glm::vec2 normalised, glm::vec2 radius) {
    if (_joystickType == JoystickType::Dynamic && magnitude > _moveThreshold) {
        if (engine::ui::RectTransform* background = _background.Get()) {
            // The excess is in base radii, so radius turns it into canvas units: magnitude 1.5,
            // threshold 1 and radius 100 move the base 50 units towards the finger. The next drag
            // event measures from there.
            const glm::vec2 difference = normalised * (magnitude - _moveThreshold) * radius;
            background->SetAnchoredPosition(background->GetAnchoredPosition() + difference);
        }
    }
    JoystickBase::HandleInput(magnitude, normalised, radius);
}

void InputJoystick::Update() {
    if (_input == nullptr) {
        return;  // reported by the look-up
    }
    _input->SetJoystickInput(_verticalInput, Vertical());
    _input->SetJoystickInput(_horizontalInput, Horizontal());
}

}  // namespace game
