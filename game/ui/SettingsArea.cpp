/*
 * Shows the language, quality and visual set-up choices, and passes the player's changes to their
 * services. Language and quality are applied at once, while the visual switches are gathered and
 * stored together when the area is disabled. OnEnable fills every control from the services found
 * in Awake, so the switches hold the current set-up before OnDisable reads them back.
 */
#include "game/ui/SettingsArea.h"

#include <type_traits>

#include "framework/core/EnumExtensions.h"
#include "framework/core/SingleService.h"

namespace game {

namespace {

bool IsOn(const engine::Ref<engine::ui::Toggle>& toggle) {
    return toggle && toggle->GetIsOn();
}

void SetOn(const engine::Ref<engine::ui::Toggle>& toggle, SetupBool value) {
    if (toggle) {
        // Set without notifying, so filling the area from the stored set-up does not look like a
        // press by the player.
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

template <class TField>
constexpr bool kIsSwitch = std::is_same_v<typename std::decay_t<TField>::Type, SetupBool>;

// The area shows switches only, so a Visual field is an on/off value.
constexpr bool VisualFieldsAreSwitches() {
    // Runs at compile time for the assertion below: a Visual field of another type stops the build
    // instead of being silently skipped by the loops that load and save switches.
    bool all = true;
    ForEachSetupField([&all](const auto& field) {
        all = all && (field.group != SetupGroup::Visual || kIsSwitch<decltype(field)>);
    });
    return all;
}
static_assert(VisualFieldsAreSwitches(), "a Visual set-up field is a SetupBool");

}  // namespace

void SettingsArea::Awake() {
    _localization = GetService<norix::ILocalizationService>();
    _droneSetup = GetService<IDroneSetupService>();
    _quality = GetService<IQualityService>();
}

void SettingsArea::OnEnable() {
    if (_localization != nullptr) {
        UpdateButtons(_localization->GetLanguage());
    }
    UpdateToggles();
    UpdateQualityMarks(_quality != nullptr ? _quality->GetQuality()
                                           : engine::RenderQuality::Current());
}

void SettingsArea::OnDisable() {
    // The menu also goes when the run ends, after the project services may have gone.
    if (_droneSetup == nullptr ||
        norix::SingleService<IDroneSetupService>::Instance() != _droneSetup) {
        return;
    }
    // Starts from the whole current set-up, so the fields outside the Visual group keep their
    // values.
    DroneSetup values = _droneSetup->GetSetup();
    ForEachSetupField([&values, this](const auto& field) {
        // Has to be a compile-time test, because the assignment inside would not suit fields whose
        // type is not SetupBool.
        if constexpr (kIsSwitch<decltype(field)>) {
            if (field.group == SetupGroup::Visual) {
                values.*field.member = ToSetupBool(IsOn(_switches[field.index]));
            }
        }
    });
    _droneSetup->SetSetup(SetupGroup::Visual, values);
}

void SettingsArea::SetLang(std::string_view lang) {
    const auto language = norix::EnumExtensions::ToEnumOrDefault<norix::LanguageId>(lang);
    if (_localization != nullptr) {
        _localization->SetLanguage(language);
    }
    UpdateButtons(language);
}

void SettingsArea::SetQuality(std::string_view quality) {
    // Text that names no level falls back to Medium, which is then both applied and marked.
    const auto level = norix::EnumExtensions::ToEnumOrDefault<engine::QualityLevel>(
        quality, engine::QualityLevel::Medium);
    if (_quality != nullptr) {
        _quality->SetQuality(level);
    }
    UpdateQualityMarks(level);
}

void SettingsArea::UpdateQualityMarks(engine::QualityLevel level) {
    for (std::size_t i = 0; i < _qualityMarks.size(); ++i) {
        // The level's number is the index of its mark, so the marks must be in enum order; a level
        // beyond the array lights none.
        Show(_qualityMarks[i], static_cast<std::size_t>(level) == i);
    }
}

void SettingsArea::UpdateButtons(norix::LanguageId language) {
    // Both marks are cleared first, so a language outside the cases below leaves neither lit.
    Show(_enLang, false);
    Show(_ruLang, false);
    switch (language) {
        // These three languages share one mark, although SetLanguage receives the exact one
        // chosen.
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
    const DroneSetup& setup = _droneSetup->GetSetup();
    ForEachSetupField([&setup, this](const auto& field) {
        if constexpr (kIsSwitch<decltype(field)>) {
            if (field.group == SetupGroup::Visual) {
                // Uses the same field index as OnDisable, so each switch is loaded from and saved
                // to the same field.
                SetOn(_switches[field.index], setup.*field.member);
            }
        }
    });
}

}  // namespace game
