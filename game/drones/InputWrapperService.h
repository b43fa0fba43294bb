#pragma once
// Holds the four stick axes of the mission scene. Any control bound to the flight actions writes
// its axis the moment the action changes; the on-screen joysticks write theirs every frame. The
// last writer wins, so active on-screen sticks override the devices within a frame.

#include <array>
#include <string>

#include "engine/core/Event.h"
#include "engine/input/InputActionContext.h"
#include "framework/core/ServiceBase.h"
#include "game/core/IInputWrapperService.h"
#include "game/drones/InputWrapperSettings.h"

namespace game {

class InputWrapperService final : public norix::ServiceBase, public IInputWrapperService {
public:
    // Loads "Services/InputWrapperSettings".
    InputWrapperService();

    float ThrottleInput() const override { return _throttleInput; }
    float YawInput() const override { return _yawInput; }
    float PitchInput() const override { return _pitchInput; }
    float RollInput() const override { return _rollInput; }

    bool IsInputIdle() const override;
    bool IsLeftInputIdle() const override;
    bool IsRightInputIdle() const override;

    void SetJoystickInput(InputJoystickType type, float value) override;

    // Unsubscribes, then disables the action set.
    void Destroy() override;

protected:
    // Enables the action set, then subscribes to its four actions.
    void Init() override;

private:
    void Subscribe();
    void Unsubscribe();
    void OnThrottleInputChanged(const engine::InputActionContext& context);
    void OnYawInputChanged(const engine::InputActionContext& context);
    void OnPitchInputChanged(const engine::InputActionContext& context);
    void OnRollInputChanged(const engine::InputActionContext& context);
    engine::InputActionSet* ActionSet() const;

    const std::string _sourceSettings = "Services/InputWrapperSettings";
    const InputWrapperSettings* _settings;
    // Canceled, performed and started of throttle, yaw, pitch and roll, in that order.
    std::array<engine::Subscription, 12> _subscriptions;

    float _throttleInput = 0.0f;
    float _yawInput = 0.0f;
    float _pitchInput = 0.0f;
    float _rollInput = 0.0f;
};

}  // namespace game
