#pragma once
// Which directions a touch joystick accepts.

#include <cstdint>

#include "engine/core/EnumNames.h"

namespace game {

enum class AxisType : std::int32_t { None = 0, Both = 1, Horizontal = 2, Vertical = 3 };
ENGINE_ENUM_NAMES(AxisType, None, Both, Horizontal, Vertical)

}  // namespace game
