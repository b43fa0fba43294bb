#pragma once
// What a camera clears before it draws: colour and depth, depth only (it draws over the cameras
// before it), or nothing; Sky clears as SolidColor does and then shows the scene's sky (from its
// RenderSettings) wherever no mesh was drawn.

#include <cstdint>

#include "engine/core/EnumNames.h"

namespace engine {

enum class CameraClearFlags : std::uint8_t { SolidColor, Depth, Nothing, Sky };
ENGINE_ENUM_NAMES(CameraClearFlags, SolidColor, Depth, Nothing, Sky)

}  // namespace engine
