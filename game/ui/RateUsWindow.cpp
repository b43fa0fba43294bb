/*
 * Moves the player through the rating pages: each button closes its own page, and the HUD callback
 * travels along until a page that opens no other calls it.
 */
#include "game/ui/RateUsWindow.h"

#include <utility>

#include "engine/core/TypeRegistry.h"

namespace game {

ENGINE_REGISTER_TYPE(RateUsWindow);

void RateUsWindow::Construct() {
    Construct(std::function<void()>{});
}

void RateUsWindow::Construct(std::function<void()> action) {
    _enableHud = std::move(action);
    _social = GetService<norix::ISocialService>();
    if (_social != nullptr) {
        _social->SetOpenByThisUser();
    }
}

void RateUsWindow::RateUs() {
    if (_ui != nullptr) {
        // The callback is passed on and not called here, so the HUD comes back only when the next
        // page is left.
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
    if (_social != nullptr) {
        _social->OpenStore();
    }
    EnableHud();
    Close();
}

void RateUsWindow::Feedback() {
    if (_social != nullptr) {
        _social->OpenMail();
    }
    EnableHud();
    Close();
}

void RateUsWindow::CloseWrapper() {
    EnableHud();
    Close();
}

void RateUsWindow::EnableHud() {
    if (_enableHud) {
        _enableHud();
    }
}

}  // namespace game
