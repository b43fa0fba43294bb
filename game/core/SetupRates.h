#pragma once
// The set-up's nine rate numbers as the three curves Acro flies by, and back.

#include "game/core/DroneSetup.h"
#include "game/core/RateCurve.h"

namespace game {

inline AxisRates RatesOf(const DroneSetup& setup) {
    return {{setup.RollRate, setup.RollSuperRate, setup.RollExpo},
            {setup.PitchRate, setup.PitchSuperRate, setup.PitchExpo},
            {setup.YawRate, setup.YawSuperRate, setup.YawExpo}};
}

inline void SetRates(DroneSetup& setup, const AxisRates& rates) {
    setup.RollRate = rates.Roll.Rate;
    setup.RollSuperRate = rates.Roll.SuperRate;
    setup.RollExpo = rates.Roll.Expo;
    setup.PitchRate = rates.Pitch.Rate;
    setup.PitchSuperRate = rates.Pitch.SuperRate;
    setup.PitchExpo = rates.Pitch.Expo;
    setup.YawRate = rates.Yaw.Rate;
    setup.YawSuperRate = rates.Yaw.SuperRate;
    setup.YawExpo = rates.Yaw.Expo;
}

}  // namespace game
