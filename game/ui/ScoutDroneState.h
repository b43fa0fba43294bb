#pragma once
// Camera mode of the scout HUD.

#include <cstdint>

#include "engine/core/EnumNames.h"

namespace game {

enum class ScoutDroneState : std::int32_t {
    None = 0,
    // Looking at where the last strike drone ended while zooming out.
    ViewResult = 1,
    // The player turns and zooms.
    FreeControl = 2,
    // Passing: decides whether to ask for a rating.
    RateUs = 3,
};
ENGINE_ENUM_NAMES(ScoutDroneState, None, ViewResult, FreeControl, RateUs)

}  // namespace game
