#pragma once
// Where the banner sits on screen, stored by number in the settings asset. A position the ad
// network has no member of that name for falls back to the top centre.

#include "engine/core/EnumNames.h"

namespace norix {

enum class CasBannerPosition {
    TopCenter = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomCenter = 4,
    BottomLeft = 5,
    BottomRight = 6,
    MiddleCenter = 7,
    MiddleLeft = 8,
    MiddleRight = 9,
    Undefined = 10
};
ENGINE_ENUM_NAMES(CasBannerPosition, TopCenter, TopLeft, TopRight, BottomCenter, BottomLeft,
                  BottomRight, MiddleCenter, MiddleLeft, MiddleRight, Undefined)

}  // namespace norix
