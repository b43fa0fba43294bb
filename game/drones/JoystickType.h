#pragma once
// How a touch joystick's base behaves: always shown at home (Fixed), put under the finger on
// touch (Floating), or put under the finger and dragged after it past a threshold (Dynamic).

#include <cstdint>

#include "engine/core/EnumNames.h"

namespace game {

enum class JoystickType : std::int32_t { None = 0, Fixed = 1, Floating = 2, Dynamic = 3 };
ENGINE_ENUM_NAMES(JoystickType, None, Fixed, Floating, Dynamic)

}  // namespace game
