#pragma once
// The flight axis a joystick direction drives.

#include <cstdint>

#include "engine/core/EnumNames.h"

namespace game {

enum class InputJoystickType : std::int32_t {
    None = 0,
    Throttle = 1,
    Yaw = 2,
    Pitch = 3,
    Roll = 4
};
ENGINE_ENUM_NAMES(InputJoystickType, None, Throttle, Yaw, Pitch, Roll)

}  // namespace game
