#pragma once
// Why the progress record was written. The save/load service produces Auto, Pause and Destroy;
// Manual and Quit are for callers that save on their own.

#include <cstdint>

#include "engine/core/EnumNames.h"

namespace norix {

enum class SaveType : std::int32_t { Auto = 0, Manual = 1, Pause = 2, Quit = 3, Destroy = 4 };
ENGINE_ENUM_NAMES(SaveType, Auto, Manual, Pause, Quit, Destroy)

}  // namespace norix
