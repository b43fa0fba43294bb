/*
 * Mirrors a rewarded ad's readiness in the canvas group on the same object: Awake applies the
 * current state once, and a subscription passes on later reports.
 */
#include "game/ui/AdsButton.h"

#include "engine/core/GameObject.h"

namespace game {

void AdsButton::Awake() {
    _canvasGroup = GetGameObject().GetComponent<engine::ui::CanvasGroup>();
    _cas = GetService<norix::ICasService>();
    // Without the ad service the group keeps its own look.
    if (_cas == nullptr) {
        return;
    }
    _rewardedAdLoaded = _cas->OnRewardedAdLoaded().Subscribe(
        [this](bool isLoaded) { OnRewardedAdLoaded(isLoaded); });
    // The last report usually came before this button existed.
    OnRewardedAdLoaded(_cas->RewardedAdIsReady());
}

void AdsButton::OnDestroy() {
    // The handler captures this, so the subscription must not outlive the object.
    _rewardedAdLoaded.Reset();
}

void AdsButton::OnRewardedAdLoaded(bool isLoaded) {
    engine::ui::CanvasGroup* group = _canvasGroup.Get();
    if (group == nullptr) {
        return;
    }
    if (isLoaded) {
        group->SetAlpha(1.0f);
        group->SetInteractable(true);
    } else {
        group->SetAlpha(group->GetAlpha() * 0.5f);
        group->SetInteractable(false);
    }
}

}  // namespace game
