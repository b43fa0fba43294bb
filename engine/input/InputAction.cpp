/*
 * Turns the readings of an action's bindings into one value and raises events as that value
 * leaves, changes away from or returns to zero. Enable registers the action with InputSystem,
 * Update combines the bindings, and SetValue picks the events. Handlers run synchronously and may
 * change the action, so state is stored before each event and the phase is settled again
 * afterwards.
 */
#include "engine/input/InputAction.h"

#include "engine/core/Json.h"
#include "engine/input/InputSystem.h"

namespace engine {

InputAction::~InputAction() {
    // Only unregisters; no canceled event is raised, even if the value is away from 0.
    if (_enabled) {
        InputSystem::Remove(*this);
    }
}

void InputAction::Enable() {
    if (_enabled) {
        return;
    }
    _enabled = true;
    _phase = InputActionPhase::Waiting;
    // Ramps start afresh, so none carries on from where it stood when the action was last
    // disabled.
    for (InputBinding& binding : _bindings) {
        binding.ResetRamp();
    }
    InputSystem::Add(*this);
}

void InputAction::Disable() {
    if (!_enabled) {
        return;
    }
    // Cleared before the event, so a canceled handler already sees the action as disabled and a
    // nested Disable returns at once.
    _enabled = false;
    InputSystem::Remove(*this);
    if (_value != 0.0f) {
        _value = 0.0f;
        Raise(_canceled, InputActionPhase::Canceled);
    }
    SettlePhase();
}

void InputAction::SetKeys(Key positive, Key negative) {
    for (InputBinding& binding : _bindings) {
        if (binding.source == InputSource::Keyboard) {
            binding.positive = positive;
            binding.negative = negative;
        }
    }
}

void InputAction::Update(float elapsed) {
    if (!_enabled) {
        return;
    }
    float value = 0.0f;
    for (InputBinding& binding : _bindings) {
        // The reading furthest from 0 wins: 0.2 and -0.7 give -0.7.
        value = StrongerInput(value, binding.Advance(elapsed));
    }
    SetValue(value);
}

// For values 0, 0.5, 1, 0 the events are started and performed, performed, then canceled.
void InputAction::SetValue(float value) {
    const float previous = _value;
    if (value == previous) {
        return;  // -0 and +0 alike: nothing changed
    }
    // Stored before raising, so ReadValue inside a handler agrees with the context it was given.
    _value = value;
    if (previous == 0.0f) {
        Raise(_started, InputActionPhase::Started);
        // A started handler may have disabled the action; then it was canceled already.
        if (_enabled && _value == value) {
            Raise(_performed, InputActionPhase::Performed);
        }
    } else if (value == 0.0f) {
        Raise(_canceled, InputActionPhase::Canceled);
    } else {
        Raise(_performed, InputActionPhase::Performed);
    }
    SettlePhase();
}

void InputAction::Raise(PhaseEvent& event, InputActionPhase phase) {
    _phase = phase;
    event.Raise(InputActionContext{this, phase, _value});
}

// Works from the current state, not the last event raised, so a finished cancel ends as Waiting
// and a handler that disabled the action leaves it Disabled.
void InputAction::SettlePhase() {
    if (!_enabled) {
        _phase = InputActionPhase::Disabled;
    } else {
        _phase = _value == 0.0f ? InputActionPhase::Waiting : InputActionPhase::Performed;
    }
}

void FieldCodec<std::unique_ptr<InputAction>>::Read(const nlohmann::json& json,
                                                    std::unique_ptr<InputAction>& action,
                                                    JsonReadContext& context) {
    if (json.is_null()) {
        action.reset();
        return;
    }
    if (!json.is_object()) {
        return;
    }
    // An existing action is filled in place, which keeps its address and the handlers attached to
    // it.
    if (!action) {
        action = std::make_unique<InputAction>();
    }
    FromJson(json, *action, context);
}

void FieldCodec<std::unique_ptr<InputAction>>::Write(nlohmann::json& json,
                                                     const std::unique_ptr<InputAction>& action,
                                                     JsonWriteContext& context) {
    json = action ? ToJson(*action, &context) : nlohmann::json(nullptr);
}

void FieldCodec<std::unique_ptr<InputAction>>::Clone(const std::unique_ptr<InputAction>& source,
                                                     std::unique_ptr<InputAction>& target,
                                                     CloneContext& context) {
    if (!source) {
        target.reset();
        return;
    }
    if (!target) {
        target = std::make_unique<InputAction>();
    }
    CloneFields(*source, *target, context);
}

}  // namespace engine
