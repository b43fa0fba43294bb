/*
 * Builds the difficulty cards when the window is constructed. Construct relies on the services
 * fetched in Awake, loads the card template once and instantiates it under the content transform
 * for each difficulty that has data. Every card gets its own difficulty's data and the same
 * mission data.
 */
#include "game/ui/GameDifficultyWindow.h"

#include "engine/core/GameObject.h"
#include "framework/core/ResourcesExtensions.h"
#include "framework/core/StringExtensions.h"
#include "game/core/StaticDataExtensions.h"
#include "game/services/GameDifficultyStaticData.h"
#include "game/ui/GameDifficultyCard.h"

namespace game {

void GameDifficultyWindow::Awake() {
    WindowBase::Awake();
    _gameDifficulty = GetService<IGameDifficultyService>();
    _factory = GetService<norix::IFactoryService>();
    _mission = GetService<IMissionService>();
}

void GameDifficultyWindow::Construct() {
    engine::Transform* content = _content.Get();
    // Checked before anything is created: without a service or the content area, the window opens
    // with no cards.
    if (_gameDifficulty == nullptr || _mission == nullptr || _factory == nullptr ||
        content == nullptr) {
        return;
    }
    const auto* prefab =
        norix::ResourcesExtensions::LoadResources<engine::GameObject>(_gameDifficultyCardPrefab);
    if (prefab == nullptr) {
        return;
    }
    // Looked up once: a mission without data is reported once, and every card keeps the
    // template's picture.
    const MissionStaticData* mission =
        StaticDataExtensions::GetStaticData(_mission->GetMissionId());
    for (const auto& [id, data] : _gameDifficulty->GameDifficulty()) {
        // Skipped before instantiating, so a difficulty without data leaves no unfilled card
        // behind.
        if (data == nullptr) {
            continue;
        }
        engine::GameObject& card = _factory->Instantiate(*prefab, *content);
        card.SetName(norix::StringExtensions::ToText(id));
        if (auto* difficultyCard = card.GetComponent<GameDifficultyCard>()) {
            difficultyCard->Construct(*data, mission);
        }
    }
}

}  // namespace game
