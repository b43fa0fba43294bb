#pragma once
// The steps of the stick calibration, in the order the player goes through them: every stick to
// its centre (the throttle half way), then each stick to one end and to the other. The names are
// also the translation keys of the steps' instructions, after "Calibration".

#include <cstdint>

#include "engine/core/EnumNames.h"

namespace game {

enum class CalibrationStep : std::uint8_t {
    Centre,
    ThrottleUp,
    ThrottleDown,
    YawRight,
    YawLeft,
    PitchUp,
    PitchDown,
    RollRight,
    RollLeft,
    Done
};
ENGINE_ENUM_NAMES(CalibrationStep, Centre, ThrottleUp, ThrottleDown, YawRight, YawLeft, PitchUp,
                  PitchDown, RollRight, RollLeft, Done)

}  // namespace game
