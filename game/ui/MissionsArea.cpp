/*
 * Fills the content transform with one card for each mission that has static data. Awake fetches
 * the services and Start uses them, so Awake has to run first. The order of the cards is simply
 * the order in which they are created.
 */
#include "game/ui/MissionsArea.h"

#include "engine/core/GameObject.h"
#include "framework/core/ResourcesExtensions.h"
#include "framework/core/StringExtensions.h"
#include "game/core/StaticDataExtensions.h"
#include "game/services/MissionStaticData.h"
#include "game/ui/MissionCard.h"

namespace game {

void MissionsArea::Awake() {
    _factory = GetService<norix::IFactoryService>();
    _mission = GetService<IMissionService>();
}

void MissionsArea::Start() {
    engine::Transform* content = _missionsContent.Get();
    // Any missing service, content or template leaves the area empty without an error.
    if (_factory == nullptr || _mission == nullptr || content == nullptr) {
        return;
    }
    const auto* prefab =
        norix::ResourcesExtensions::LoadResources<engine::GameObject>(_missionCardPrefab);
    if (prefab == nullptr) {
        return;
    }
    for (const MissionId id : _mission->MissionOrder()) {
        // Reported by the mission service; a card without its data would show nothing true.
        const MissionStaticData* data = StaticDataExtensions::GetStaticData(id);
        if (data == nullptr) {
            continue;
        }
        engine::GameObject& card = _factory->Instantiate(*prefab, *content);
        card.SetName(norix::StringExtensions::ToText(id));
        // A template without a MissionCard still yields a named object, but no mission data is put
        // into it.
        if (auto* missionCard = card.GetComponent<MissionCard>()) {
            missionCard->Construct(*data);
        }
    }
}

}  // namespace game
