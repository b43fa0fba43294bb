#pragma once
// The units of a duration written by DateTimeExtensions.

#include "engine/core/EnumNames.h"

namespace norix {

enum class FormatTime { Seconds = 0, Minutes = 1, Hours = 2, Days = 3 };
ENGINE_ENUM_NAMES(FormatTime, Seconds, Minutes, Hours, Days)

}  // namespace norix
