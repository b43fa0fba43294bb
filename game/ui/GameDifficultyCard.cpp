/*
 * Fills one difficulty card and starts the mission from it. Construct remembers the difficulty's
 * identifier, which Play later selects, so it has to run before the button is pressed. Awake
 * fetches the two services Play uses. A picture or text the template leaves unset is skipped, and
 * the rest is still filled in.
 */
#include "game/ui/GameDifficultyCard.h"

#include <string>
#include <utility>

#include "framework/services/LocalizationExtensions.h"
#include "game/services/GameDifficultyStaticData.h"
#include "game/services/MissionStaticData.h"

namespace game {

namespace {

// The mission's picture for the difficulty, or null for an identifier without one.
const std::string* PictureFor(GameDifficultyId id, const MissionStaticData& mission) {
    // The result points into the mission's data and is not a copy, so it is valid only as long as
    // that data is.
    switch (id) {
        case GameDifficultyId::Easy:
            return &mission.Easy;
        case GameDifficultyId::Normal:
            return &mission.Normal;
        case GameDifficultyId::Hard:
            return &mission.Hard;
        default:
            return nullptr;
    }
}

}  // namespace

void GameDifficultyCard::Awake() {
    _gameDifficulty = GetService<IGameDifficultyService>();
    _mission = GetService<IMissionService>();
}

void GameDifficultyCard::Construct(const GameDifficultyStaticData& staticData,
                                   const MissionStaticData* missionStaticData) {
    using norix::LocalizationExtensions;
    _gameDifficultyId = staticData.GameDifficultyId;
    if (engine::ui::Image* preview = _preview.Get(); preview != nullptr && missionStaticData) {
        // An identifier without a picture of its own also leaves the template's picture in place.
        if (const std::string* picture = PictureFor(_gameDifficultyId, *missionStaticData)) {
            preview->SetSprite(*picture);
        }
    }
    if (engine::ui::Image* icon = _icon.Get()) {
        icon->SetSprite(staticData.Icon);
        icon->SetColor(staticData.IconColor);
    }
    if (engine::ui::Text* title = _title.Get()) {
        title->SetText(LocalizationExtensions::ToLocalization(_gameDifficultyId));
    }
    if (engine::ui::Text* description = _description.Get()) {
        // Each line comes from a translation key and the difficulty's value for it; the line
        // breaks stack the three in a single label.
        std::string lines = LocalizationExtensions::ToLocalization(
            "TargetOutlineDistance", staticData.TargetOutlineDistance);
        lines += '\n';
        lines +=
            LocalizationExtensions::ToLocalization("BatteryChargeMin", staticData.BatteryChargeMin);
        lines += '\n';
        lines +=
            LocalizationExtensions::ToLocalization("AdditionalDrones", staticData.AdditionalDrones);
        description->SetText(std::move(lines));
    }
}

void GameDifficultyCard::Play() {
    if (_gameDifficulty != nullptr) {
        // Selected before PlayMission, so that the choice is already made when the mission starts.
        _gameDifficulty->SelectGameDifficulty(_gameDifficultyId);
    }
    if (_mission != nullptr) {
        _mission->PlayMission();
    }
}

}  // namespace game
