#pragma once
// The joysticks, RC transmitters and gamepads the player plugs in: a notice when one comes or
// goes, and each device model's stick calibration, kept in the device's preferences and put in
// force whenever that model is plugged in; and the player's key and button bindings.

#include <array>

#include "engine/platform/InputDevice.h"
#include "framework/core/IProjectService.h"
#include "game/drones/ControlBindings.h"
#include "game/drones/DeviceCalibrationData.h"

namespace game {

class IControllerService : public virtual norix::IProjectService {
public:
    // The stored calibration of the device's model, or an uncalibrated record.
    virtual DeviceCalibrationData GetCalibration(const engine::InputDevice& device) = 0;
    // Stored, and in force at once for every plugged device of that model.
    virtual void SaveCalibration(const engine::InputDevice& device,
                                 const DeviceCalibrationData& data) = 0;
    // Back to reading the device as the flight actions' bindings have it.
    virtual void ResetCalibration(const engine::InputDevice& device) = 0;
    // Where each channel's stick reaches the flight actions on this kind of device.
    virtual ChannelSlots Slots(engine::InputDeviceKind kind) const = 0;
    // The dead band a fresh calibration gives each channel (throttle, yaw, pitch, roll).
    virtual std::array<float, 4> DefaultDeadBands() const = 0;

    // The player's keys and buttons, the defaults until changed.
    virtual const ControlBindings& Bindings() const = 0;
    // Stored, and in force for the flight keys at once.
    virtual void SaveBindings(const ControlBindings& bindings) = 0;
};

}  // namespace game
