#pragma once
// A saved switch with an unset value: a zeroed progress record holds None, so a stored Off is
// never mistaken for "never chosen". Consumers test for On only.

#include <cstdint>

#include "engine/core/EnumNames.h"

namespace game {

enum class SetupBool : std::int32_t { None = 0, Off = 1, On = 2 };
ENGINE_ENUM_NAMES(SetupBool, None, Off, On)

}  // namespace game
