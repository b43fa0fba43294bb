#pragma once
// Settings of the controller service ("Services/ControllerSettings"): the preferences key under
// which each device model's calibration is kept (followed by "." and the model's GUID), and the
// dead band a fresh calibration gives each channel.

#include <string>

#include "engine/scene/Asset.h"

namespace game {

class ControllerSettings final : public engine::Asset {
public:
    bool Debug = false;
    std::string PrefsKey = "Calibration";
    float ThrottleDeadBand = 0.02f;
    float YawDeadBand = 0.02f;
    float PitchDeadBand = 0.02f;
    float RollDeadBand = 0.02f;

    template <class V>
    void Reflect(V& v) {
        v("Debug", Debug);
        v("PrefsKey", PrefsKey);
        v("ThrottleDeadBand", ThrottleDeadBand);
        v("YawDeadBand", YawDeadBand);
        v("PitchDeadBand", PitchDeadBand);
        v("RollDeadBand", RollDeadBand);
    }
};

}  // namespace game
