/*
 * Fills the about area in steps: Awake looks up the services, OnEnable writes the version line
 * each time the area is enabled, and Start builds the social cards once from a prefab.
 */
#include "game/ui/AboutArea.h"

#include "engine/core/GameObject.h"
#include "engine/platform/AppInfo.h"
#include "framework/core/ResourcesExtensions.h"
#include "framework/core/StringExtensions.h"
#include "framework/services/LocalizationExtensions.h"
#include "game/ui/SocialCard.h"

namespace game {

AboutArea::AboutArea() : _versionKey("Version") {}

void AboutArea::Awake() {
    _factory = GetService<norix::IFactoryService>();
    _social = GetService<norix::ISocialService>();
}

void AboutArea::OnEnable() {
    if (engine::ui::Text* version = _version.Get()) {
        version->SetText(norix::LocalizationExtensions::ToLocalization(
            _versionKey, engine::ApplicationVersion()));
    }
}

void AboutArea::Start() {
    engine::Transform* content = _aboutContent.Get();
    // Without a service or a parent for the cards the area still shows its version line, only no
    // cards.
    if (_factory == nullptr || _social == nullptr || content == nullptr) {
        return;
    }
    const auto* prefab =
        norix::ResourcesExtensions::LoadResources<engine::GameObject>(_socialCardPrefab);
    if (prefab == nullptr) {
        return;
    }
    for (const norix::SocialData& data : _social->GetSocialData()) {
        engine::GameObject& card = _factory->Instantiate(*prefab, *content);
        card.SetName(norix::StringExtensions::ToText(data.SocialId));
        // A template without a SocialCard component still yields a named object, just not one
        // filled with data.
        if (auto* socialCard = card.GetComponent<SocialCard>()) {
            socialCard->Construct(data);
        }
    }
}

}  // namespace game
