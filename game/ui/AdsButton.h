#pragma once
// Greys out a button that shows a rewarded ad while none is loaded: full opacity and clickable
// after a load, half the current opacity and not clickable after an ad was opened. It starts
// from the ad's readiness when created, since the last report usually came before the button
// existed.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/core/MonoNorix.h"
#include "framework/sdk/ICasService.h"

namespace game {

class AdsButton final : public norix::MonoNorix {
public:
    void Awake() override;
    void OnDestroy() override;

    template <class V>
    void Reflect(V& v) {
        MonoNorix::Reflect(v);
    }

private:
    void OnRewardedAdLoaded(bool isLoaded);

    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
    norix::ICasService* _cas = nullptr;
    engine::Subscription _rewardedAdLoaded;
};

}  // namespace game
