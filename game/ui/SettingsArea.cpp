#include "game/ui/SettingsArea.h"

#include "framework/core/EnumExtensions.h"
#include "framework/core/SingleService.h"

namespace game {

namespace {

bool IsOn(const engine::Ref<engine::ui::Toggle>& toggle) {
    return toggle && toggle->GetIsOn();
}

void SetOn(const engine::Ref<engine::ui::Toggle>& toggle, SetupBool value) {
    if (toggle) {
        toggle->SetIsOnWithoutNotify(value == SetupBool::On);
    }
}

void Show(const engine::Ref<engine::GameObject>& mark, bool shown) {
    if (mark) {
        mark->SetActive(shown);
    }
}

SetupBool ToSetupBool(bool on) {
    return on ? SetupBool::On : SetupBool::Off;
}

}  // namespace

void SettingsArea::Awake() {
    _localization = GetService<norix::ILocalizationService>();
    _droneSetup = GetService<IDroneSetupService>();
}

void SettingsArea::OnEnable() {
    if (_localization != nullptr) {
        UpdateButtons(_localization->GetLanguage());
    }
    UpdateToggles();
}

void SettingsArea::OnDisable() {
    // The menu also goes when the run ends, after the project services may have gone.
    if (_droneSetup == nullptr ||
        norix::SingleService<IDroneSetupService>::Instance() != _droneSetup) {
        return;
    }
    _droneSetup->SetVisualSettings(ToSetupBool(IsOn(_pixelation)), ToSetupBool(IsOn(_camera4by3)),
                                   ToSetupBool(IsOn(_interference)));
}

void SettingsArea::SetLang(std::string_view lang) {
    const auto language = norix::EnumExtensions::ToEnumOrDefault<norix::LanguageId>(lang);
    if (_localization != nullptr) {
        _localization->SetLanguage(language);
    }
    UpdateButtons(language);
}

void SettingsArea::UpdateButtons(norix::LanguageId language) {
    Show(_enLang, false);
    Show(_ruLang, false);
    switch (language) {
        case norix::LanguageId::Russian:
        case norix::LanguageId::Ukrainian:
        case norix::LanguageId::Belarusian:
            Show(_ruLang, true);
            break;
        case norix::LanguageId::English:
            Show(_enLang, true);
            break;
        default:
            norix::EnumExtensions::ToEnumUnknown(language);
            break;
    }
}

void SettingsArea::UpdateToggles() {
    if (_droneSetup == nullptr) {
        return;
    }
    SetOn(_pixelation, _droneSetup->Pixelation());
    SetOn(_camera4by3, _droneSetup->Camera4by3());
    SetOn(_interference, _droneSetup->Interference());
}

}  // namespace game
