#pragma once
// Windows by identifier: the key of the window catalogue the UI service opens them from.

#include <cstdint>

#include "engine/core/EnumNames.h"

namespace game {

enum class WindowId : std::int32_t {
    None = 0,
    ScoutDroneHud = 1,
    StrikeDroneHud = 2,
    RateUs = 10,
    RateUsFeedback = 11,
    RateUsStars = 12,
    MenuWindow = 100,
    GameDifficultyWindow = 101,
    CalibrationWindow = 102,
    ControlsWindow = 103,
    DroneSetupWindow = 201,
    MissionAccomplishedWindow = 202,
    MissionFailedWindow = 203,
    PauseWindow = 204,
    ConfirmWindow = 205,
};
ENGINE_ENUM_NAMES(WindowId, None, ScoutDroneHud, StrikeDroneHud, RateUs, RateUsFeedback,
                  RateUsStars, MenuWindow, GameDifficultyWindow, CalibrationWindow, ControlsWindow,
                  DroneSetupWindow, MissionAccomplishedWindow, MissionFailedWindow, PauseWindow,
                  ConfirmWindow)

}  // namespace game
