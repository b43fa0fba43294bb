#pragma once
// Where a banner strip sits on the screen.

#include "engine/core/EnumNames.h"

namespace engine::sdk {

enum class AdPosition {
    TopCenter,
    TopLeft,
    TopRight,
    BottomCenter,
    BottomLeft,
    BottomRight,
    MiddleCenter,
    MiddleLeft,
    MiddleRight
};
ENGINE_ENUM_NAMES(AdPosition, TopCenter, TopLeft, TopRight, BottomCenter, BottomLeft, BottomRight,
                  MiddleCenter, MiddleLeft, MiddleRight)

}  // namespace engine::sdk
