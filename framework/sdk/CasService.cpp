/*
 * Drives one ad manager and one banner view and keeps the state around them: load failures, the
 * callbacks of the current rewarded ad and the impression counters. Init needs Inject to have run,
 * since it loads the counters through the preferences, and then sets up the manager, the view and
 * the subscriptions in that order. Show requests go down to the manager or the view, and results
 * come back through the subscriptions. Impressions of every subscribed format meet in
 * OnImpression, which handles revenue first and the count second. Without a running ad network
 * both pointers stay null and show requests end in a log line.
 */
#include "framework/sdk/CasService.h"

#include <fmt/format.h>

#include <memory>
#include <utility>

#include "engine/core/EnumNames.h"
#include "engine/sdk/AdError.h"
#include "engine/sdk/AdManager.h"
#include "engine/sdk/BannerView.h"
#include "engine/sdk/SdkModule.h"
#include "framework/core/EnumExtensions.h"
#include "framework/core/ResourcesExtensions.h"
#include "framework/core/Service.h"
#include "framework/sdk/BannerAdData.h"
#include "framework/sdk/CasAdRevenueData.h"
#include "framework/sdk/InterstitialAdData.h"
#include "framework/sdk/LocalizedHouseAdTexts.h"
#include "framework/sdk/RewardedAdData.h"

namespace norix {

namespace {

using engine::sdk::AdError;
using engine::sdk::AdFormat;
using engine::sdk::AdImpression;
using engine::sdk::AdPosition;
using engine::sdk::AdSize;
using engine::sdk::BannerView;

const CasSettings& Defaults() {
    static const CasSettings defaults;
    return defaults;
}

// The network's member of the same name, or its fallback when it has none.
template <class TNetwork, class TOurs>
TNetwork ByName(TOurs value, TNetwork fallback) {
    // Converting by name keeps the two enums independent of each other's numbers: BottomCenter is
    // 4 in the settings and becomes the network's BottomCenter whatever its number is there.
    // Casting the number instead could pick another position.
    return engine::EnumFromString<TNetwork>(engine::EnumToString(value)).value_or(fallback);
}

std::string_view NotReadyMessage() {
    return engine::sdk::AdErrorMessage(AdError::NotReady);
}

}  // namespace

CasService::CasService()
    : _settings(ResourcesExtensions::LoadResources<CasSettings>(_sourceSettings)) {
    // A missing asset leaves the built-in defaults in use, so the settings pointer can be read
    // without a test everywhere else.
    if (_settings == nullptr) {
        _settings = &Defaults();
    }
}

CasService::~CasService() = default;

void CasService::Inject() {
    _appMetrica = GetService<IAppMetricaService>();
    _preferences = GetService<IPreferencesService>();
}

void CasService::CheckSettings() {
    if (_settings->Currency.empty()) {
        Error("'Currency' cannot be null or empty. Correct the settings file '" + _sourceSettings +
              "'");
    }
}

void CasService::Init() {
    // With the default prefix this gives "CasSettings_bannerAdAmount". Changing PrefsKey makes all
    // three counters start again from 0 under new keys.
    _bannerAdAmountKey = _settings->PrefsKey + "_bannerAdAmount";
    _interstitialAdAmountKey = _settings->PrefsKey + "_interstitialAdAmount";
    _rewardedAdAmountKey = _settings->PrefsKey + "_rewardedAdAmount";
    // Loaded before anything is subscribed, so the first impression continues the stored total: a
    // stored 41 becomes 42. Without preferences the counters start at 0 and last for this run
    // only.
    if (_preferences != nullptr) {
        _bannerAdAmount = _preferences->LoadInt(_bannerAdAmountKey, 0);
        _interstitialAdAmount = _preferences->LoadInt(_interstitialAdAmountKey, 0);
        _rewardedAdAmount = _preferences->LoadInt(_rewardedAdAmountKey, 0);
    }

    engine::sdk::SdkModule* sdk = engine::sdk::SdkModule::Current();
    if (sdk == nullptr) {
        Error("The ad network is not running: 'CasService' shows no ads");
        // Leaving here keeps _manager and _adView null, the state that the readiness checks and
        // show methods test for.
        return;
    }
    _manager = &sdk->Ads().BuildManager();
    sdk->Ads().SetTexts(std::make_unique<LocalizedHouseAdTexts>());
    _adView = &_manager->GetBannerView(ByName(_settings->BannerType, AdSize::Banner));
    _adView->SetPosition(ByName(_settings->BannerPosition, AdPosition::TopCenter));
    DebugLine("Register CAS Ads");
    // Must come after the view is set: Subscribe tests only _manager, and SubscribeBanner then
    // uses _adView without a test.
    Subscribe();
}

void CasService::Destroy() {
    Unsubscribe();
    // The module is looked up again because it may have stopped since Init; the texts are
    // withdrawn only if it still runs.
    if (engine::sdk::SdkModule* sdk = engine::sdk::SdkModule::Current(); sdk != nullptr) {
        sdk->Ads().SetTexts(nullptr);
    }
}

void CasService::Subscribe() {
    if (_manager == nullptr) {
        return;
    }
    // Matches the handles added below: 4 for the banner, 7 for the interstitial, 8 for the
    // rewarded ad and 1 for app-return impressions. It only avoids regrowth, so a further
    // subscription would still fit.
    _subscriptions.reserve(20);
    SubscribeBanner();
    SubscribeInterstitial();
    SubscribeRewarded();
    _subscriptions.push_back(_manager->OnAppReturnImpression.Subscribe(
        [this](const AdImpression& impression) { OnImpression(impression); }));
}

void CasService::Unsubscribe() {
    if (_manager != nullptr) {
        // The lambdas capture this, so all their handles are dropped together before the service
        // goes away.
        _subscriptions.clear();
    }
}

void CasService::SubscribeBanner() {
    _subscriptions.push_back(
        _adView->OnLoaded.Subscribe([this](BannerView& view) { OnBannerLoaded(view); }));
    _subscriptions.push_back(_adView->OnFailed.Subscribe(
        [this](BannerView& view, AdError error) { OnBannerFailed(view, error); }));
    _subscriptions.push_back(
        _adView->OnClicked.Subscribe([this](BannerView&) { DebugLine("Banner Ad was clicked"); }));
    _subscriptions.push_back(_adView->OnImpression.Subscribe(
        [this](BannerView&, const AdImpression& impression) { OnImpression(impression); }));
}

// The flag raised to listeners says whether an ad is available: true once one is loaded, false
// when it opens, because showing uses it up. A failed load raises nothing. The rewarded ad follows
// the same scheme.
void CasService::SubscribeInterstitial() {
    engine::sdk::FullScreenAdEvents& ad = _manager->Interstitial();
    _subscriptions.push_back(ad.OnLoaded.Subscribe([this] {
        _onInterstitialAdLoaded.Raise(true);
        DebugLine("Interstitial Ad loaded");
    }));
    _subscriptions.push_back(ad.OnFailedToLoad.Subscribe([this](AdError error) {
        // Guards the formatting as well as the output, so the text is not built when debug lines
        // are off.
        if (IsDebug()) {
            DebugLine(fmt::format("Interstitial failed to load an Ad with error '{}'",
                                  engine::sdk::AdErrorMessage(error)));
        }
    }));
    _subscriptions.push_back(ad.OnShown.Subscribe([this] {
        _onInterstitialAdLoaded.Raise(false);
        DebugLine("Interstitial Ad full screen content opened");
    }));
    // Goes out through Error whatever the debug setting, unlike a failed load, because here an ad
    // that was asked for did not appear.
    _subscriptions.push_back(ad.OnFailedToShow.Subscribe([this](std::string_view error) {
        Error(fmt::format("Interstitial Ad failed to open full screen content '{}'", error));
    }));
    _subscriptions.push_back(
        ad.OnClicked.Subscribe([this] { DebugLine("Interstitial Ad was clicked"); }));
    _subscriptions.push_back(
        ad.OnClosed.Subscribe([this] { DebugLine("Interstitial Ad full screen content closed"); }));
    _subscriptions.push_back(ad.OnImpression.Subscribe(
        [this](const AdImpression& impression) { OnImpression(impression); }));
}

void CasService::SubscribeRewarded() {
    engine::sdk::FullScreenAdEvents& ad = _manager->Rewarded();
    // Completion only sets the flag and pays out; OnRewardedClosed later reads that flag to tell a
    // finished view from an abandoned one.
    _subscriptions.push_back(ad.OnCompleted.Subscribe([this] { OnRewardedCompleted(); }));
    _subscriptions.push_back(ad.OnLoaded.Subscribe([this] {
        _onRewardedAdLoaded.Raise(true);
        DebugLine("Rewarded Ad loaded");
    }));
    _subscriptions.push_back(ad.OnFailedToLoad.Subscribe([this](AdError error) {
        if (IsDebug()) {
            DebugLine(fmt::format("Rewarded failed to load an Ad with error '{}'",
                                  engine::sdk::AdErrorMessage(error)));
        }
    }));
    _subscriptions.push_back(ad.OnShown.Subscribe([this] {
        _onRewardedAdLoaded.Raise(false);
        DebugLine("Rewarded Ad full screen content opened");
    }));
    _subscriptions.push_back(ad.OnFailedToShow.Subscribe([this](std::string_view error) {
        Error(fmt::format("Rewarded Ad failed to open full screen content '{}'", error));
    }));
    _subscriptions.push_back(
        ad.OnClicked.Subscribe([this] { DebugLine("Rewarded Ad was clicked"); }));
    _subscriptions.push_back(ad.OnClosed.Subscribe([this] { OnRewardedClosed(); }));
    _subscriptions.push_back(ad.OnImpression.Subscribe(
        [this](const AdImpression& impression) { OnImpression(impression); }));
}

bool CasService::BannerAdIsReady() const {
    return _adView != nullptr && _adView->IsReady();
}

bool CasService::InterstitialAdIsReady() const {
    return _manager != nullptr && _manager->IsReady(AdFormat::Interstitial);
}

bool CasService::RewardedAdIsReady() const {
    return _manager != nullptr && _manager->IsReady(AdFormat::Rewarded);
}

void CasService::ShowBannerAd() {
    if (_adView == nullptr) {
        Error(fmt::format("Banner {}", NotReadyMessage()));
        return;
    }
    // An active view shows its banner the moment one loads, so a banner still on its way is no
    // fault; only one that failed to load is worth a line.
    _adView->SetActive(true);
    // Not an end to the request: the view stays active, and OnBannerLoaded calls this method again
    // when the banner arrives.
    if (!BannerAdIsReady()) {
        if (_bannerLoadFailed) {
            ReportBannerNotReady();
        }
        return;
    }
    DebugLine("Show banner Ad");
}

// Reached from ShowBannerAd and from OnBannerFailed, which can both meet the same failure. The
// shared flag lets the first one log, and a later successful load does not reset it. A missing
// view is logged separately and does not use this flag.
void CasService::ReportBannerNotReady() {
    if (!_bannerNotReadyLogged) {
        _bannerNotReadyLogged = true;
        Error(fmt::format("Banner {}", NotReadyMessage()));
    }
}

void CasService::HideBannerAd() {
    if (_adView != nullptr) {
        _adView->SetActive(false);
    }
    DebugLine("Hide banner Ad");
}

void CasService::ShowInterstitialAd(std::string_view sourceAd) {
    // Within the network's interval, or over another ad, it would be refused: not asked for.
    // Asked first, as the next interstitial is still loading right after one closed.
    if (_manager != nullptr && !_manager->InterstitialAllowed()) {
        if (IsDebug()) {
            DebugLine(fmt::format("Interstitial Ad not due yet, source '{}'", sourceAd));
        }
        return;
    }
    // Also covers a null manager, for which the readiness check is false, so the calls on _manager
    // below need no test of their own.
    if (!InterstitialAdIsReady()) {
        Error(fmt::format("Interstitial {}", NotReadyMessage()));
        return;
    }
    // Kept as a copy before the ad is shown, because the revenue record built at its impression
    // reads it after this call's argument may be gone.
    _sourceAd = sourceAd;
    if (IsDebug()) {
        DebugLine(fmt::format("Show interstitial Ad, source '{}'", sourceAd));
    }
    _manager->ShowAd(AdFormat::Interstitial);
}

void CasService::ShowRewardedAd(std::function<void()> rewardedAdCompleted,
                                std::function<void()> rewardedAdClosed, std::string_view sourceAd) {
    // A refused request returns before any state is touched: neither of the new callbacks is kept
    // or called, and those of an earlier ad stay in place.
    if (!RewardedAdIsReady()) {
        Error(fmt::format("Rewarded {}", NotReadyMessage()));
        return;
    }
    _rewardedAdCompleted = std::move(rewardedAdCompleted);
    _rewardedAdClosed = std::move(rewardedAdClosed);
    _sourceAd = sourceAd;
    // Reset for each showing. A true left over from the previous ad would make OnRewardedClosed
    // treat an abandoned view as completed and skip its callback.
    _isRewardedComplete = false;
    if (IsDebug()) {
        DebugLine(fmt::format("Show rewarded Ad, source '{}'", sourceAd));
    }
    _manager->ShowAd(AdFormat::Rewarded);
}

void CasService::OnBannerLoaded(BannerView& view) {
    // Cleared before the event is raised, so a listener that calls ShowBannerAd from its handler
    // does not meet the old failure.
    _bannerLoadFailed = false;
    _onBannerAdLoaded.Raise();
    if (IsDebug()) {
        DebugLine(
            fmt::format("Banner Ad '{}' loaded", _manager->GetBannerView(view.Size()).ToString()));
    }
    // An active view means the banner was requested while still loading; ShowAfterLoad shows it
    // without any request.
    if (_settings->ShowAfterLoad || view.IsActive()) {
        ShowBannerAd();
    }
}

// Remembers the failure for a later ShowBannerAd and reports it at once only if the view is
// active. A failed banner that nobody has asked for thus leaves just a debug line.
void CasService::OnBannerFailed(BannerView& view, AdError error) {
    _bannerLoadFailed = true;
    if (view.IsActive()) {
        ReportBannerNotReady();
    }
    if (IsDebug()) {
        DebugLine(fmt::format("Banner failed to load an Ad '{}' with error '{}'",
                              _manager->GetBannerView(view.Size()).ToString(),
                              engine::sdk::AdErrorMessage(error)));
    }
}

// The reward is given at completion and does not wait for the ad to close. The callback may be
// empty, so it is tested before the call.
void CasService::OnRewardedCompleted() {
    _isRewardedComplete = true;
    if (_rewardedAdCompleted) {
        _rewardedAdCompleted();
    }
    DebugLine("The user earned the reward");
}

// The closed callback means "closed without a reward". When completion came first, the caller has
// already had the completed callback and gets nothing more here; when the ad closes without it,
// only this one runs.
void CasService::OnRewardedClosed() {
    if (!_isRewardedComplete) {
        if (_rewardedAdClosed) {
            _rewardedAdClosed();
        }
        DebugLine("The user has not earned the reward");
    }
    DebugLine("Rewarded Ad full screen content closed");
}

void CasService::OnImpression(const AdImpression& impression) {
    SendRevenue(impression);
    SendAmount(impression);
}

// Needs both the setting and a metrics service; otherwise the impression is still counted by
// SendAmount, which has switches of its own.
void CasService::SendRevenue(const AdImpression& impression) {
    if (!_settings->SendAdRevenueToAppMetrica || _appMetrica == nullptr) {
        return;
    }
    CasAdRevenueData data;
    data.Currency = _settings->Currency;
    // Sent as the enum's name, which the metrics service turns back into its own ad type by the
    // same name.
    data.AdType = engine::EnumToString(impression.format);
    data.AdNetwork = impression.network;
    data.Revenue = impression.revenue;
    data.Cpm = impression.cpm;
    data.PriceAccuracy = engine::EnumToString(impression.priceAccuracy);
    data.CreativeIdentifier = impression.creativeId;
    data.Identifier = impression.adUnitId;
    data.ImpressionDepth = impression.impressionDepth;
    data.LifetimeRevenue = impression.lifetimeRevenue;
    data.SourceAd = _sourceAd;
    _appMetrica->SendAdRevenue(data);
}

// Counts and stores even when the event is switched off, so turning it on later reports the full
// total and not a fresh start. The result includes the null test of _appMetrica, which lets
// SendAmount use the pointer directly.
bool CasService::Count(std::int32_t& amount, const std::string& key, bool sendEvent) {
    ++amount;
    if (_preferences != nullptr) {
        _preferences->SaveInt(key, amount);
    }
    return sendEvent && _appMetrica != nullptr;
}

void CasService::SendAmount(const AdImpression& impression) {
    switch (impression.format) {
        case AdFormat::Banner:
            if (Count(_bannerAdAmount, _bannerAdAmountKey,
                      _settings->SendBannerAdAmountToAppMetrica)) {
                // Count has already raised the member, so the event carries the total including
                // this impression: 42 when 41 was stored.
                _appMetrica->SendEvent(BannerAdData{_bannerAdAmount}, "");
            }
            return;
        case AdFormat::Interstitial:
            if (Count(_interstitialAdAmount, _interstitialAdAmountKey,
                      _settings->SendInterstitialAdAmountToAppMetrica)) {
                _appMetrica->SendEvent(InterstitialAdData{_interstitialAdAmount}, "");
            }
            return;
        case AdFormat::Rewarded:
            if (Count(_rewardedAdAmount, _rewardedAdAmountKey,
                      _settings->SendRewardedAdAmountToAppMetrica)) {
                _appMetrica->SendEvent(RewardedAdData{_rewardedAdAmount}, "");
            }
            return;
        // App-return impressions have no counter here and leave the switch to share the path of
        // values outside the enum. Their revenue has already been handled by SendRevenue.
        case AdFormat::AppReturn:
            break;
    }
    EnumExtensions::ToEnumUnknown(impression.format);
}

}  // namespace norix
