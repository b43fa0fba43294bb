#pragma once
// An on-screen flight stick: a touch joystick whose two directions drive two axes of the flight
// input. It writes them every frame while a pointer holds it and hands them back to the input
// devices once when it is let go (or hidden, or destroyed, with a finger still on it), so a
// stick nobody touches never masks a key, controller or transmitter. A Fixed base stays at its
// home position; a Floating one appears under the finger; a Dynamic one also follows the finger
// once the deflection passes the move threshold.

#include <glm/vec2.hpp>

#include "game/core/IInputWrapperService.h"
#include "game/core/InputJoystickType.h"
#include "game/drones/JoystickBase.h"
#include "game/drones/JoystickType.h"

namespace game {

class InputJoystick final : public JoystickBase {
public:
    JoystickType GetJoystickType() const { return _joystickType; }
    // Shows the base at home (Fixed) or hides it until the next touch.
    void SetMode(JoystickType type);
    void SetMoveThreshold(float threshold) { _moveThreshold = threshold; }
    void SetAxes(InputJoystickType vertical, InputJoystickType horizontal) {
        _verticalInput = vertical;
        _horizontalInput = horizontal;
    }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnPointerDown(const engine::ui::PointerEventData& eventData) override;
    void OnDrag(const engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(const engine::ui::PointerEventData& eventData) override;

    // A pointer holds the stick: its axes are the ones the flight models read.
    bool IsHeld() const { return _held; }

    template <class V>
    void Reflect(V& v) {
        JoystickBase::Reflect(v);
        v("_moveThreshold", _moveThreshold);
        v("_verticalInput", _verticalInput);
        v("_horizontalInput", _horizontalInput);
        v("_joystickType", _joystickType);
    }

protected:
    void HandleInput(float magnitude, glm::vec2 normalised, glm::vec2 radius) override;

private:
    void ShowBackground(bool shown);
    // Hands both axes back to the devices, once, if a pointer held the stick.
    void Release();

    float _moveThreshold = 1.0f;
    InputJoystickType _verticalInput = InputJoystickType::None;
    InputJoystickType _horizontalInput = InputJoystickType::None;
    JoystickType _joystickType = JoystickType::Fixed;
    IInputWrapperService* _input = nullptr;
    glm::vec2 fixedPosition{0.0f, 0.0f};
    bool _held = false;
};

}  // namespace game
