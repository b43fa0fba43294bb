#pragma once
// Holds the four stick axes of the mission scene. Any control bound to the flight actions writes
// its axis the moment the action changes; an on-screen joystick writes its two axes every frame
// while a finger holds it, and hands them back to the devices when the finger lifts. So a held
// key, controller stick or transmitter flies whenever no finger is on that on-screen stick, and
// a finger on it wins while it stays there.

#include <array>
#include <cstddef>
#include <string>

#include "engine/core/Event.h"
#include "engine/input/InputActionContext.h"
#include "framework/core/ServiceBase.h"
#include "game/core/IInputWrapperService.h"
#include "game/core/ISortieReplayService.h"
#include "game/drones/InputWrapperSettings.h"

namespace game {

class InputWrapperService final : public norix::ServiceBase, public IInputWrapperService {
public:
    // Loads "Services/InputWrapperSettings".
    InputWrapperService();

    float ThrottleInput() const override { return _axes[kThrottle].value; }
    float YawInput() const override { return _axes[kYaw].value; }
    float PitchInput() const override { return _axes[kPitch].value; }
    float RollInput() const override { return _axes[kRoll].value; }
    FlightAxes ReadFlightAxes() override;

    bool IsInputIdle() const override;
    bool IsLeftInputIdle() const override;
    bool IsRightInputIdle() const override;

    void SetJoystickInput(InputJoystickType type, float value) override;
    void ReleaseJoystickInput(InputJoystickType type) override;

    // Unsubscribes, then disables the action set.
    void Destroy() override;

protected:
    // Enables the action set, then subscribes to its four actions.
    void Init() override;

private:
    static constexpr std::size_t kThrottle = 0;
    static constexpr std::size_t kYaw = 1;
    static constexpr std::size_t kPitch = 2;
    static constexpr std::size_t kRoll = 3;

    struct Axis {
        float value = 0.0f;         // what the flight models read
        float deviceValue = 0.0f;   // what the axis's flight action last reported
        bool joystickHeld = false;  // a finger holds the on-screen stick of this axis
    };

    // The axis an on-screen stick direction names, or null after the unknown-value error.
    Axis* JoystickAxis(InputJoystickType type);
    void OnDeviceInput(std::size_t axis, float value);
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

    // Throttle, yaw, pitch, roll.
    std::array<Axis, 4> _axes{};
    // Records the flight reads, or feeds them in a replay; none outside a whole game.
    ISortieReplayService* _replay = nullptr;
};

}  // namespace game
