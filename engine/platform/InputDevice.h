#pragma once
// One game controller or joystick as the platform back end sees it: its raw axes (-1..1) and
// buttons. An RC transmitter plugged in over USB shows up as a joystick.

#include <array>
#include <bitset>
#include <cstdint>
#include <string>

namespace engine {

enum class InputDeviceKind : std::uint8_t { GameController, Joystick };

struct InputDevice {
    static constexpr int kMaxAxes = 8;
    static constexpr int kMaxButtons = 32;
    // Game controllers number their buttons in the standard layout: A, B, X, Y, Back, Guide,
    // Start, ...
    static constexpr int kControllerStart = 6;

    int id = -1;  // stable while the device stays plugged in
    InputDeviceKind kind = InputDeviceKind::Joystick;
    std::string name;
    int axisCount = 0;
    int buttonCount = 0;
    // Game controllers: left x, left y, right x, right y, left trigger, right trigger (y down is
    // positive, as the controller reports it). Joysticks: their own axis order.
    std::array<float, kMaxAxes> axes{};
    std::bitset<kMaxButtons> buttons;
};

}  // namespace engine
