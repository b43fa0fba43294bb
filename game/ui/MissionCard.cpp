/*
 * Fills a mission card from its static data and selects that mission on request. Construct stores
 * the mission's identifier, from which the texts are rebuilt each time the card is enabled; the
 * pictures are set only in Construct. Awake has to come first, as it finds the canvas group used
 * for dimming.
 */
#include "game/ui/MissionCard.h"

#include <fmt/format.h>

#include "engine/core/IEngine.h"

#include "framework/core/StringExtensions.h"
#include "framework/services/LocalizationExtensions.h"
#include "game/core/Constants.h"
#include "game/services/MissionStaticData.h"
#include "game/ui/MissionCardCache.h"

namespace game {

void MissionCard::Awake() {
    _mission = GetService<IMissionService>();
    _canvasGroup = GetComponent<engine::ui::CanvasGroup>();
}

void MissionCard::OnEnable() {
    // Before Construct the card has no mission to name.
    if (_missionId != MissionId::None) {
        RefreshTexts();
    }
}

void MissionCard::Construct(const MissionStaticData& staticData) {
    if (staticData.IsDev) {
        if (_canvasGroup != nullptr) {
            // Scales the template's own alpha, so 0.8 becomes 0.4; constructing the same card
            // again would halve it once more.
            _canvasGroup->SetAlpha(_canvasGroup->GetAlpha() * 0.5f);
            _canvasGroup->SetInteractable(false);
        }
        if (engine::GameObject* button = _button.Get()) {
            button->SetActive(false);
        }
    }
    // Stored before RefreshTexts, which builds both texts from it.
    _missionId = staticData.MissionId;
    if (engine::ui::Image* preview = _preview.Get()) {
        // The battlefield's own picture once one was taken, else the drawn one.
        std::string picture =
            engine::IEngine::HasCurrent()
                ? MissionCardCache::ForThisRun().Picture(engine::EnumToString(staticData.Scene))
                : std::string();
        // Without a current engine the cache is not asked, and the empty picture falls back to
        // Preview.
        preview->SetSprite(picture.empty() ? staticData.Preview : std::move(picture));
    }
    if (engine::ui::Image* icon = _icon.Get()) {
        icon->SetSprite(staticData.Icon);
    }
    RefreshTexts();
    if (staticData.IsEditorOnly) {
        GetGameObject().SetActive(false);
    }
}

void MissionCard::SelectMission() {
    if (_mission != nullptr) {
        _mission->SelectMission(_missionId);
    }
}

void MissionCard::RefreshTexts() {
    // One name gives both translation keys: as it stands for the title, with the suffix added for
    // the description.
    const std::string name = norix::StringExtensions::ToText(_missionId);
    if (engine::ui::Text* title = _title.Get()) {
        title->SetText(norix::LocalizationExtensions::ToLocalization(name));
    }
    if (engine::ui::Text* description = _description.Get()) {
        description->SetText(norix::LocalizationExtensions::ToLocalization(
            fmt::format("{}{}", name, Constants::DescriptionSuffix)));
    }
}

}  // namespace game
