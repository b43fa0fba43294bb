#pragma once
// One game controller or joystick as the platform back end sees it: its raw axes (-1..1), the
// axes bindings read (the raw ones through the device's calibration) and its buttons. An RC
// transmitter plugged in over USB shows up as a joystick.

#include <array>
#include <bitset>
#include <cstdint>
#include <string>

#include "engine/platform/DeviceCalibration.h"

namespace engine {

enum class InputDeviceKind : std::uint8_t { GameController, Joystick };

struct InputDevice {
    static constexpr int kMaxAxes = kMaxDeviceAxes;
    static constexpr int kMaxButtons = 32;
    // Game controllers number their buttons in the standard layout: A, B, X, Y, Back, Guide,
    // Start, ...
    static constexpr int kControllerStart = 6;

    int id = -1;  // stable while the device stays plugged in
    InputDeviceKind kind = InputDeviceKind::Joystick;
    std::string name;
    std::string guid;  // the same for the same model of device, plugged in again or elsewhere
    int axisCount = 0;
    int buttonCount = 0;
    // Game controllers: left x, left y, right x, right y, left trigger, right trigger (y down is
    // positive, as the controller reports it). Joysticks: their own axis order.
    std::array<float, kMaxAxes> axes{};
    std::array<float, kMaxAxes> raw{};  // as the device reports them
    std::bitset<kMaxButtons> buttons;
    DeviceCalibration calibration;
    // When the device was last plugged in or moved by the player (larger is later); the device
    // moved last drives the flight.
    std::uint64_t lastMoved = 0;
    std::array<float, kMaxAxes> movedFrom{};  // raw axes when it last counted as moved
};

}  // namespace engine
