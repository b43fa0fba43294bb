/*
 * Shows one social link and opens its address on request. Construct copies the link's data, which
 * the title and OpenUrl then read, so it has to run before the card is of use.
 */
#include "game/ui/SocialCard.h"

#include "engine/core/TypeRegistry.h"
#include "framework/services/LocalizationExtensions.h"
#include "framework/services/UrlExtensions.h"

namespace game {

ENGINE_REGISTER_TYPE(SocialCard);

void SocialCard::OnEnable() {
    // Before Construct the card has no link to name.
    if (_socialData.SocialId != norix::SocialId::None) {
        // Looks the title up again on each enable, so a card shown once more does not keep its old
        // text.
        RefreshTitle();
    }
}

void SocialCard::Construct(const norix::SocialData& socialData) {
    _socialData = socialData;
    if (engine::ui::Image* icon = _icon.Get()) {
        icon->SetSprite(_socialData.Icon);
    }
    RefreshTitle();
}

void SocialCard::OpenUrl() {
    norix::UrlExtensions::OpenURL(_socialData.Url);
}

void SocialCard::RefreshTitle() {
    if (engine::ui::Text* title = _title.Get()) {
        title->SetText(norix::LocalizationExtensions::ToLocalization(_socialData.SocialId));
    }
}

}  // namespace game
