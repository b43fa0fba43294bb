#pragma once
// The warning a strike-drone event carries; the HUD shows the translation of its name and
// hides the warning for None.

#include <cstdint>

#include "engine/core/EnumNames.h"

namespace game {

enum class DroneErrorType : std::int32_t {
    None = 0,
    LandNow = 1,
    LowBattery = 2,
    BatteryDischarged = 3,
    Interference = 10,
    NoSignal = 11,
    PropellersDestroyed = 12,
};
ENGINE_ENUM_NAMES(DroneErrorType, None, LandNow, LowBattery, BatteryDischarged, Interference,
                  NoSignal, PropellersDestroyed)

}  // namespace game
