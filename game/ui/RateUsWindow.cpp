/*
 * Moves the player from the question page to one of two follow-up pages, each a new window holding
 * its own copy of the HUD callback. The question page passes the callback on without calling it,
 * so the HUD stays hidden until a later page leaves.
 */
#include "game/ui/RateUsWindow.h"

#include <span>
#include <utility>

#include "framework/services/FormatArg.h"

namespace game {

void RateUsWindow::Construct() {
    Construct(std::function<void()>{});
}

void RateUsWindow::Construct(std::function<void()> action) {
    _enableHud = std::move(action);
    // Fetched here rather than in Awake, so each page that is constructed also marks the prompt as
    // opened.
    _social = GetService<norix::ISocialService>();
    if (_social != nullptr) {
        _social->SetOpenByThisUser();
    }
}

void RateUsWindow::RateUs() {
    if (_ui != nullptr) {
        _ui->CreateWindow(WindowId::RateUsStars, _enableHud);
    }
    Close();
}

void RateUsWindow::CloseRateUs() {
    if (_ui != nullptr) {
        _ui->CreateWindow(WindowId::RateUsFeedback, _enableHud);
    }
    Close();
}

void RateUsWindow::RateUsStars() {
    // A false result means the store did not open, and the address is shown instead.
    if (_social != nullptr && !_social->OpenStore()) {
        ShowAddress(_social->StoreAddress());
    }
    EnableHud();
    Close();
}

void RateUsWindow::Feedback() {
    if (_social != nullptr && !_social->OpenMail()) {
        ShowAddress(_social->FeedbackAddress());
    }
    EnableHud();
    Close();
}

void RateUsWindow::CloseWrapper() {
    EnableHud();
    Close();
}

void RateUsWindow::ShowAddress(std::string_view address) {
    // Nothing on this machine opens addresses: show it, so the player can open it by hand.
    if (_ui != nullptr) {
        const norix::FormatArg shown(address);
        _ui->ShowToast("LinkNotOpened", std::span<const norix::FormatArg>(&shown, 1));
    }
}

void RateUsWindow::EnableHud() {
    if (_enableHud) {
        _enableHud();
    }
}

}  // namespace game
