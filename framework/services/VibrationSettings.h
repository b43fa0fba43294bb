/*
 * Holds the values the vibration service starts from, complete without a settings file through the
 * member initialisers. Reflect offers each member to a visitor under its quoted key.
 */
#pragma once
// Settings of the vibration service ("Norix/VibrationSettings"): the stored on/off switch and
// the duration of each strength.

#include <string>
#include <vector>

#include "engine/scene/Asset.h"
#include "framework/core/INorixSettings.h"
#include "framework/services/VibrationData.h"

namespace norix {

class VibrationSettings final : public engine::Asset, public INorixSettings {
public:
    bool Debug = false;
    std::string PrefsKey = "VibrationSettings";
    bool IsEnableDefault = true;
    // Durations are in milliseconds, from 50 up to a full second. The service searches by Type
    // rather than by position, so the order matters only between entries of the same strength.
    std::vector<norix::VibrationData> VibrationData{{VibrationType::VerySoft, 50},
                                                    {VibrationType::Soft, 100},
                                                    {VibrationType::Medium, 250},
                                                    {VibrationType::Hard, 500},
                                                    {VibrationType::VeryHard, 1000}};

    template <class V>
    void Reflect(V& v) {
        v("Debug", Debug);
        v("PrefsKey", PrefsKey);
        v("IsEnableDefault", IsEnableDefault);
        v("VibrationData", VibrationData);
    }
};

}  // namespace norix
