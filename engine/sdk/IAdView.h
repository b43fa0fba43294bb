#pragma once
// How the ad network's house ads reach the screen. The network decides what shows and when;
// a view only draws it and reports the player's taps back to the manager.

#include "engine/sdk/AdFormat.h"
#include "engine/sdk/AdNetworkConfig.h"

namespace engine::sdk {

class BannerView;

class IAdView {
public:
    virtual ~IAdView() = default;

    // Shown or updated (a new creative, a new position).
    virtual void ShowBanner(BannerView& banner) = 0;
    virtual void HideBanner(BannerView& banner) = 0;
    // A banner view is going away.
    virtual void ForgetBanner(BannerView& banner) = 0;

    virtual void ShowFullScreen(AdFormat format, const HouseCreative& creative,
                                double lengthSeconds) = 0;
    // Every frame while a full-screen ad is up; must not allocate.
    virtual void UpdateFullScreen(double remainingSeconds, bool canClose, bool rewardEarned) = 0;
    virtual void HideFullScreen() = 0;
};

}  // namespace engine::sdk
