#pragma once
// Where each flight channel (throttle, yaw, pitch, roll, in that order) reaches the flight
// actions on one kind of device: the axis slot their binding reads and whether that binding turns
// it round. A calibration puts each found stick into its channel's slot, so the actions need no
// change for a transmitter whose channels come in another order.

#include <array>
#include <cstddef>

#include "engine/platform/InputDevice.h"
#include "game/core/InputJoystickType.h"

namespace game {

class InputWrapperSettings;

struct ChannelSlot {
    int slot = -1;  // -1: no binding of this kind reads the channel
    bool invert = false;
};

using ChannelSlots = std::array<ChannelSlot, 4>;

inline constexpr std::array<InputJoystickType, 4> kFlightChannels = {
    InputJoystickType::Throttle, InputJoystickType::Yaw, InputJoystickType::Pitch,
    InputJoystickType::Roll};

// Throttle 0, yaw 1, pitch 2, roll 3.
inline std::size_t ChannelIndex(InputJoystickType channel) {
    return static_cast<std::size_t>(channel) - 1;
}

// From the first binding of that kind of each of the four actions in the settings.
ChannelSlots FlightChannelSlots(const InputWrapperSettings& settings, engine::InputDeviceKind kind);

}  // namespace game
