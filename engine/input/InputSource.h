#pragma once
// Which kind of control a binding reads.

#include <cstdint>

#include "engine/core/EnumNames.h"

namespace engine {

enum class InputSource : std::uint8_t { Keyboard, GameController, Joystick };
ENGINE_ENUM_NAMES(InputSource, Keyboard, GameController, Joystick)

}  // namespace engine
