#pragma once
// Advertising as the game reaches it: a banner to show and hide, interstitial and rewarded ads
// on request, and events when an ad has loaded (true) or has been opened (false). Asking for an
// ad that is not ready logs an error and calls nobody back.

#include <functional>
#include <string_view>

#include "engine/core/Event.h"
#include "framework/core/INorixService.h"

namespace norix {

class IMediationService : public virtual INorixService {
public:
    virtual engine::Event<>& OnBannerAdLoaded() = 0;
    virtual engine::Event<bool>& OnInterstitialAdLoaded() = 0;
    virtual engine::Event<bool>& OnRewardedAdLoaded() = 0;

    // Asked of the ad network on every read.
    virtual bool BannerAdIsReady() const = 0;
    virtual bool InterstitialAdIsReady() const = 0;
    virtual bool RewardedAdIsReady() const = 0;

    virtual void ShowBannerAd() = 0;
    virtual void HideBannerAd() = 0;
    // `sourceAd` names the place that asks, for the revenue records.
    virtual void ShowInterstitialAd(std::string_view sourceAd) = 0;
    // `rewardedAdCompleted` runs when the reward was earned, `rewardedAdClosed` when the ad
    // closed without it; either may be empty.
    virtual void ShowRewardedAd(std::function<void()> rewardedAdCompleted,
                                std::function<void()> rewardedAdClosed,
                                std::string_view sourceAd) = 0;
};

}  // namespace norix
