#pragma once
// Settings of the save/load service ("Norix/SaveLoadSettings"): the preferences key of the
// progress record and the interval of the automatic save.

#include <cstdint>
#include <string>

#include "engine/scene/Asset.h"
#include "framework/core/INorixSettings.h"

namespace norix {

class SaveLoadSettings final : public engine::Asset, public INorixSettings {
public:
    bool Debug = false;
    std::string PrefsKey = "ProgressData";
    std::uint32_t AutoSaveTimer = 30;  // seconds of game time

    template <class V>
    void Reflect(V& v) {
        v("Debug", Debug);
        v("PrefsKey", PrefsKey);
        v("AutoSaveTimer", AutoSaveTimer);
    }
};

}  // namespace norix
