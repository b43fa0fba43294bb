#pragma once
// The axes of a game controller in the order the platform keeps them in InputDevice::axes.
// Stick y grows downwards, as controllers report it; bindings that want "up is positive" invert.

#include <cstdint>

#include "engine/core/EnumNames.h"

namespace engine {

enum class GamepadAxis : std::uint8_t {
    LeftStickX,
    LeftStickY,
    RightStickX,
    RightStickY,
    LeftTrigger,
    RightTrigger
};
ENGINE_ENUM_NAMES(GamepadAxis, LeftStickX, LeftStickY, RightStickX, RightStickY, LeftTrigger,
                  RightTrigger)

}  // namespace engine
