/*
 * Keeps four flight axes, each with the value the flight models read and the last value a device
 * reported. Init starts the replay, enables the action set and subscribes; action events then go
 * through OnDeviceInput, while on-screen sticks write through SetJoystickInput and give the axis
 * back through ReleaseJoystickInput. ReadFlightAxes passes the values through the replay, if there
 * is one, and stores what comes back. Destroy undoes Init in reverse order.
 */
#include "game/drones/InputWrapperService.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/input/InputAction.h"
#include "engine/input/InputActionSet.h"
#include "framework/core/EnumExtensions.h"
#include "framework/core/ResourcesExtensions.h"

namespace game {

namespace {

// The engine's approximate test against 0: only an exact 0 or a denormal counts as idle.
bool IsZero(float value) {
    const float magnitude = std::abs(value);
    // The relative term is a millionth of the value itself and so cannot exceed it: 0.001 is
    // tested against 1e-9 and is not idle. Only the tiny floor lets 0 through.
    return magnitude < std::max(1e-6f * magnitude, 8.0f * std::numeric_limits<float>::denorm_min());
}

}  // namespace

// _sourceSettings is declared before _settings, so the path is built by the time the load reads
// it.
InputWrapperService::InputWrapperService()
    : _settings(norix::ResourcesExtensions::LoadResources<InputWrapperSettings>(_sourceSettings)) {}

engine::InputActionSet* InputWrapperService::ActionSet() const {
    // A missing asset was reported when it was loaded; the service then only holds its axes.
    return _settings != nullptr ? _settings->InputActionAsset.Get() : nullptr;
}

void InputWrapperService::Init() {
    _replay = FindSortieReplay();
    if (_replay != nullptr) {
        _replay->OnMissionSceneBegan();
    }
    if (engine::InputActionSet* actions = ActionSet()) {
        actions->Enable();
    }
    Subscribe();
}

void InputWrapperService::Destroy() {
    // Dropped first, so nothing raised while the actions are being disabled reaches the handlers.
    Unsubscribe();
    if (engine::InputActionSet* actions = ActionSet()) {
        actions->Disable();
    }
    if (_replay != nullptr) {
        _replay->OnMissionSceneEnded();
        // Cleared so that a later read returns the live axes and a second call does not end the
        // scene twice.
        _replay = nullptr;
    }
}

FlightAxes InputWrapperService::ReadFlightAxes() {
    const FlightAxes live{_axes[kThrottle].value, _axes[kYaw].value, _axes[kPitch].value,
                          _axes[kRoll].value};
    if (_replay == nullptr) {
        return live;
    }
    const FlightAxes flown = _replay->OnFlightRead(live);
    // Written back so the single-axis getters and the idle tests agree with what was flown;
    // deviceValue stays as the devices reported it.
    _axes[kThrottle].value = flown.throttle;
    _axes[kYaw].value = flown.yaw;
    _axes[kPitch].value = flown.pitch;
    _axes[kRoll].value = flown.roll;
    return flown;
}

void InputWrapperService::Subscribe() {
    if (_settings == nullptr) {
        return;
    }
    using Handler = void (InputWrapperService::*)(const engine::InputActionContext&);
    struct Binding {
        const engine::InputActionRef* action;
        Handler handler;
    };
    const std::array<Binding, 4> bindings{{
        {&_settings->InputThrottle, &InputWrapperService::OnThrottleInputChanged},
        {&_settings->InputYaw, &InputWrapperService::OnYawInputChanged},
        {&_settings->InputPitch, &InputWrapperService::OnPitchInputChanged},
        {&_settings->InputRoll, &InputWrapperService::OnRollInputChanged},
    }};
    std::size_t slot = 0;
    for (const Binding& binding : bindings) {
        engine::InputAction* action = binding.action->Get();
        if (action == nullptr) {
            // Each action owns three slots, so a missing one still moves the index on: without
            // yaw, pitch keeps slots 6 to 8.
            slot += 3;  // reported by the reference
            continue;
        }
        const auto handler = [this,
                              method = binding.handler](const engine::InputActionContext& context) {
            (this->*method)(context);
        };
        // One handler takes all three phases, so each of them rewrites the axis with the value
        // read from its context.
        _subscriptions[slot++] = action->OnCanceled().Subscribe(handler);
        _subscriptions[slot++] = action->OnPerformed().Subscribe(handler);
        _subscriptions[slot++] = action->OnStarted().Subscribe(handler);
    }
}

void InputWrapperService::Unsubscribe() {
    if (_settings == nullptr) {
        return;
    }
    for (engine::Subscription& subscription : _subscriptions) {
        subscription.Reset();
    }
}

void InputWrapperService::OnDeviceInput(std::size_t axis, float value) {
    Axis& state = _axes[axis];
    // Recorded even while a finger holds the stick: with the stick at 0.5 and a key going to 1,
    // value stays 0.5 and becomes 1 on release.
    state.deviceValue = value;
    if (!state.joystickHeld) {
        state.value = value;
    }
}

void InputWrapperService::OnThrottleInputChanged(const engine::InputActionContext& context) {
    OnDeviceInput(kThrottle, context.ReadValue());
}

void InputWrapperService::OnYawInputChanged(const engine::InputActionContext& context) {
    OnDeviceInput(kYaw, context.ReadValue());
}

void InputWrapperService::OnPitchInputChanged(const engine::InputActionContext& context) {
    OnDeviceInput(kPitch, context.ReadValue());
}

void InputWrapperService::OnRollInputChanged(const engine::InputActionContext& context) {
    OnDeviceInput(kRoll, context.ReadValue());
}

bool InputWrapperService::IsInputIdle() const {
    return IsLeftInputIdle() && IsRightInputIdle();
}

bool InputWrapperService::IsLeftInputIdle() const {
    return IsZero(_axes[kThrottle].value) && IsZero(_axes[kYaw].value);
}

bool InputWrapperService::IsRightInputIdle() const {
    return IsZero(_axes[kPitch].value) && IsZero(_axes[kRoll].value);
}

InputWrapperService::Axis* InputWrapperService::JoystickAxis(InputJoystickType type) {
    switch (type) {
        case InputJoystickType::Throttle:
            return &_axes[kThrottle];
        case InputJoystickType::Yaw:
            return &_axes[kYaw];
        case InputJoystickType::Pitch:
            return &_axes[kPitch];
        case InputJoystickType::Roll:
            return &_axes[kRoll];
        default:
            // None lands here too, so a stick with no axis set changes nothing beyond the report.
            norix::EnumExtensions::ToEnumUnknown(type);
            return nullptr;
    }
}

void InputWrapperService::SetJoystickInput(InputJoystickType type, float value) {
    if (Axis* axis = JoystickAxis(type)) {
        axis->joystickHeld = true;
        axis->value = value;
    }
}

void InputWrapperService::ReleaseJoystickInput(InputJoystickType type) {
    if (Axis* axis = JoystickAxis(type)) {
        axis->joystickHeld = false;
        axis->value = axis->deviceValue;
    }
}

}  // namespace game
