#pragma once
// Settings of the ad service ("Norix/CasSettings"): the banner's size and place, whether it
// shows as soon as it loads, the revenue currency, and what is forwarded to the metrics service.

#include <string>

#include "engine/scene/Asset.h"
#include "framework/core/INorixSettings.h"
#include "framework/sdk/CasBannerPosition.h"
#include "framework/sdk/CasBannerType.h"

namespace norix {

class CasSettings final : public engine::Asset, public INorixSettings {
public:
    bool Debug = false;
    std::string PrefsKey = "CasSettings";  // prefix of the impression counters' keys
    CasBannerType BannerType = CasBannerType::Banner;
    CasBannerPosition BannerPosition = CasBannerPosition::TopCenter;
    bool ShowAfterLoad = false;
    std::string Currency = "USD";
    bool SendAdRevenueToAppMetrica = false;
    bool SendBannerAdAmountToAppMetrica = false;
    bool SendInterstitialAdAmountToAppMetrica = false;
    bool SendRewardedAdAmountToAppMetrica = false;

    template <class V>
    void Reflect(V& v) {
        v("Debug", Debug);
        v("PrefsKey", PrefsKey);
        v("BannerType", BannerType);
        v("BannerPosition", BannerPosition);
        v("ShowAfterLoad", ShowAfterLoad);
        v("Currency", Currency);
        v("SendAdRevenueToAppMetrica", SendAdRevenueToAppMetrica);
        v("SendBannerAdAmountToAppMetrica", SendBannerAdAmountToAppMetrica);
        v("SendInterstitialAdAmountToAppMetrica", SendInterstitialAdAmountToAppMetrica);
        v("SendRewardedAdAmountToAppMetrica", SendRewardedAdAmountToAppMetrica);
    }
};

}  // namespace norix
