#pragma once
// The rating prompt, one component on three pages: the question whether the player likes the
// game, then either the star page (opens the store) or the feedback page (opens the mail). Each
// page records that the prompt was offered, opens the next or leaves, and hands control back
// to the scout HUD through the callback it was given (none: the HUD is not touched).

#include <functional>
#include <string_view>

#include "framework/services/ISocialService.h"
#include "game/ui/WindowBase.h"

namespace game {

class RateUsWindow final : public WindowBase {
public:
    // Without a callback: the page closes without touching the HUD.
    void Construct() override;
    void Construct(std::function<void()> action) override;

    // On the question page: go on to the stars, or to the feedback page.
    void RateUs();
    void CloseRateUs();
    // On the star page: the store; on the feedback page: the mail.
    void RateUsStars();
    void Feedback();
    // Any page: back to the HUD.
    void CloseWrapper();

    template <class V>
    void Reflect(V& v) {
        WindowBase::Reflect(v);
        v.Method("RateUs", &RateUsWindow::RateUs);
        v.Method("CloseRateUs", &RateUsWindow::CloseRateUs);
        v.Method("RateUsStars", &RateUsWindow::RateUsStars);
        v.Method("Feedback", &RateUsWindow::Feedback);
        v.Method("CloseWrapper", &RateUsWindow::CloseWrapper);
    }

private:
    void EnableHud();
    void ShowAddress(std::string_view address);

    norix::ISocialService* _social = nullptr;
    std::function<void()> _enableHud;
};

}  // namespace game
