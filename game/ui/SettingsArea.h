#pragma once
// The settings area of the main menu: the English and Russian buttons with a mark on the
// language in use, the Low, Medium and High graphics quality buttons with a mark on the preset
// in force (stored and applied on the press), and the visual switches of the strike drone (the
// set-up fields of the Visual group, each bound under the field's widget name). The switches are
// read from the drone set-up each time the area shows and handed back each time it hides, so only
// their final positions are stored.

#include <array>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/RefCodec.h"
#include "engine/ui/Toggle.h"
#include "framework/core/MonoNorix.h"
#include "framework/services/ILocalizationService.h"
#include "framework/services/LanguageId.h"
#include "game/core/DroneSetupFields.h"
#include "game/core/IDroneSetupService.h"
#include "game/core/IQualityService.h"

namespace game {

class SettingsArea final : public norix::MonoNorix {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Bound to the language buttons: the name of a language, "English" or "Russian".
    void SetLang(std::string_view lang);
    // Bound to the quality buttons: "Low", "Medium" or "High".
    void SetQuality(std::string_view quality);

    template <class V>
    void Reflect(V& v) {
        MonoNorix::Reflect(v);
        v("_enLang", _enLang);
        v("_ruLang", _ruLang);
        v("_qualityLow", _qualityMarks[0]);
        v("_qualityMedium", _qualityMarks[1]);
        v("_qualityHigh", _qualityMarks[2]);
        ForEachSetupField([&v, this](const auto& field) {
            if (field.group == SetupGroup::Visual) {
                v(field.widget, _switches[field.index]);
            }
        });
        v.Method("SetLang", &SettingsArea::SetLang);
        v.Method("SetQuality", &SettingsArea::SetQuality);
    }

private:
    void UpdateButtons(norix::LanguageId language);
    void UpdateToggles();
    void UpdateQualityMarks(engine::QualityLevel level);

    engine::Ref<engine::GameObject> _enLang;
    engine::Ref<engine::GameObject> _ruLang;
    std::array<engine::Ref<engine::GameObject>, 3> _qualityMarks;  // Low, Medium, High
    // Indexed by field; only the Visual group's are bound.
    std::array<engine::Ref<engine::ui::Toggle>, kSetupFieldCount> _switches;
    norix::ILocalizationService* _localization = nullptr;
    IDroneSetupService* _droneSetup = nullptr;
    IQualityService* _quality = nullptr;
};

}  // namespace game
