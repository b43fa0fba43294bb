#pragma once
// The ad service over the local ad network: one mediation manager and one banner view, shown
// and hidden on request; interstitial and rewarded ads with the caller's reward callbacks;
// impressions counted per format in the preferences and, as the settings say, forwarded with
// their revenue to the metrics service. The network calls back on the main thread.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "framework/core/ServiceBase.h"
#include "framework/persistence/IPreferencesService.h"
#include "framework/sdk/CasSettings.h"
#include "framework/sdk/IAppMetricaService.h"
#include "framework/sdk/ICasService.h"

namespace engine::sdk {
class AdManager;
class BannerView;
enum class AdError;
struct AdImpression;
}  // namespace engine::sdk

namespace norix {

class CasService final : public ServiceBase, public ICasService {
public:
    // Loads "Norix/CasSettings"; Init builds the running engine's ad network.
    CasService();
    ~CasService() override;

    void Inject() override;
    void CheckSettings() override;
    void Destroy() override;

    engine::Event<>& OnBannerAdLoaded() override { return _onBannerAdLoaded; }
    engine::Event<bool>& OnInterstitialAdLoaded() override { return _onInterstitialAdLoaded; }
    engine::Event<bool>& OnRewardedAdLoaded() override { return _onRewardedAdLoaded; }

    bool BannerAdIsReady() const override;
    bool InterstitialAdIsReady() const override;
    bool RewardedAdIsReady() const override;

    void ShowBannerAd() override;
    void HideBannerAd() override;
    void ShowInterstitialAd(std::string_view sourceAd) override;
    void ShowRewardedAd(std::function<void()> rewardedAdCompleted,
                        std::function<void()> rewardedAdClosed, std::string_view sourceAd) override;

protected:
    void Init() override;

private:
    void Subscribe();
    void Unsubscribe();
    void SubscribeBanner();
    void SubscribeInterstitial();
    void SubscribeRewarded();

    void OnBannerLoaded(engine::sdk::BannerView& view);
    void ReportBannerNotReady();
    void OnBannerFailed(engine::sdk::BannerView& view, engine::sdk::AdError error);
    void OnRewardedCompleted();
    void OnRewardedClosed();
    void OnImpression(const engine::sdk::AdImpression& impression);
    void SendRevenue(const engine::sdk::AdImpression& impression);
    void SendAmount(const engine::sdk::AdImpression& impression);
    // Adds one to the counter and stores it; true when its event is switched on.
    bool Count(std::int32_t& amount, const std::string& key, bool sendEvent);

    bool IsDebug() const { return _settings->Debug; }
    void DebugLine(std::string_view text) { Debug(text, IsDebug()); }

    const std::string _sourceSettings = "Norix/CasSettings";
    const CasSettings* _settings;

    engine::Event<> _onBannerAdLoaded;
    engine::Event<bool> _onInterstitialAdLoaded;
    engine::Event<bool> _onRewardedAdLoaded;

    engine::sdk::AdManager* _manager = nullptr;
    engine::sdk::BannerView* _adView = nullptr;
    IAppMetricaService* _appMetrica = nullptr;
    IPreferencesService* _preferences = nullptr;
    std::vector<engine::Subscription> _subscriptions;

    std::function<void()> _rewardedAdCompleted;
    std::function<void()> _rewardedAdClosed;
    std::string _sourceAd;
    bool _isRewardedComplete = false;
    bool _bannerLoadFailed = false;      // the last banner load failed; none is on its way
    bool _bannerNotReadyLogged = false;  // a banner that cannot load is reported once a run

    std::string _bannerAdAmountKey;
    std::string _interstitialAdAmountKey;
    std::string _rewardedAdAmountKey;
    std::int32_t _bannerAdAmount = 0;
    std::int32_t _interstitialAdAmount = 0;
    std::int32_t _rewardedAdAmount = 0;
};

}  // namespace norix
