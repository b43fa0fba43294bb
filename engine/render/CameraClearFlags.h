#pragma once
// What a camera clears before it draws: colour and depth, depth only (it draws over the cameras
// before it), or nothing.

#include <cstdint>

#include "engine/core/EnumNames.h"

namespace engine {

enum class CameraClearFlags : std::uint8_t { SolidColor, Depth, Nothing };
ENGINE_ENUM_NAMES(CameraClearFlags, SolidColor, Depth, Nothing)

}  // namespace engine
