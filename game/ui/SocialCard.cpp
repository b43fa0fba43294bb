#include "game/ui/SocialCard.h"

#include "framework/services/LocalizationExtensions.h"
#include "framework/services/UrlExtensions.h"
#include "game/core/IUIService.h"

namespace game {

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
    if (norix::UrlExtensions::OpenURL(_socialData.Url)) {
        return;
    }
    // Nothing on this machine opens addresses: show it, so the player can open it by hand.
    if (auto* ui = GetService<IUIService>()) {
        const norix::FormatArg address(_socialData.Url);
        ui->ShowToast("LinkNotOpened", std::span<const norix::FormatArg>(&address, 1));
    }
}

void SocialCard::RefreshTitle() {
    if (engine::ui::Text* title = _title.Get()) {
        title->SetText(norix::LocalizationExtensions::ToLocalization(_socialData.SocialId));
    }
}

}  // namespace game
