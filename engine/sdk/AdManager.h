#pragma once
// The local ad network's mediation manager: loads interstitial and rewarded ads (after the
// configured delay, filling at the configured rate, retrying after a failure), shows them as
// full-screen house ads, hands out banner views, and enforces the least time between two
// interstitials. Everything runs on the main thread; callbacks are raised from the calls below
// and from Tick.

#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "engine/sdk/AdFormat.h"
#include "engine/sdk/AdImpression.h"
#include "engine/sdk/AdNetworkConfig.h"
#include "engine/sdk/AdSize.h"
#include "engine/sdk/BannerView.h"
#include "engine/sdk/FullScreenAdEvents.h"
#include "engine/sdk/IAdView.h"

namespace engine::sdk {

class AdManager {
public:
    // `now` is the network's clock in seconds (the engine's unscaled time); `view` may be null
    // (nothing is drawn) and must outlive the manager.
    AdManager(AdNetworkConfig config, double now, IAdView* view);
    ~AdManager();
    AdManager(const AdManager&) = delete;
    AdManager& operator=(const AdManager&) = delete;

    // One view per size, made (and loading) on first request.
    BannerView& GetBannerView(AdSize size);

    // Interstitial or rewarded: an ad has loaded and none of that format is on screen.
    bool IsReady(AdFormat format) const;
    // Shows a loaded interstitial or rewarded ad, or raises its failed-to-show callback.
    void ShowAd(AdFormat format);

    // No full-screen ad is up and the least time since the last interstitial has passed, so a
    // loaded interstitial would show rather than be refused.
    bool InterstitialAllowed() const;

    int InterstitialInterval() const { return _interstitialInterval; }
    // Seconds from the close of one interstitial to the earliest next one; 0 or less: none.
    void SetInterstitialInterval(int seconds) { _interstitialInterval = seconds; }

    // The player's taps on the full-screen ad. Close answers false while the ad cannot be
    // closed yet (an interstitial before its countdown ends) or when none is up. Closing a
    // rewarded ad before its end earns nothing.
    bool CloseFullScreenAd();
    void ClickFullScreenAd();
    bool IsShowingFullScreen() const { return _showing.has_value(); }
    std::optional<AdFormat> ShowingFormat() const;
    double FullScreenRemaining() const;

    FullScreenAdEvents& Interstitial() { return _interstitial.events; }
    FullScreenAdEvents& Rewarded() { return _rewarded.events; }
    Event<const AdImpression&> OnAppReturnImpression;

    // Advances loads, retries, refreshes and the running countdown to `now`.
    void Tick(double now);
    double Now() const { return _now; }
    const AdNetworkConfig& Config() const { return _config; }

private:
    friend class BannerView;

    struct Slot {
        AdFormat format;
        const AdFormatConfig* config;
        FullScreenAdEvents events;
        enum class Phase { Loading, WaitingRetry, Loaded, Showing, Disabled } phase;
        double deadline = 0.0;
        const HouseCreative* creative = nullptr;
    };
    struct Showing {
        Slot* slot;
        double endsAt;
        bool rewardEarned = false;
    };

    Slot& SlotOf(AdFormat format);
    const Slot* FindSlot(AdFormat format) const;
    void StartLoad(Slot& slot);
    void TickSlot(Slot& slot);
    void TickShowing();
    // For banners and full-screen loads alike.
    bool Fills(const AdFormatConfig& config);
    const HouseCreative& NextCreative();
    AdImpression MakeImpression(AdFormat format, const HouseCreative& creative);
    IAdView* View() const { return _view; }

    AdNetworkConfig _config;
    double _now;
    IAdView* _view;
    std::mt19937 _random;
    std::size_t _nextCreative = 0;
    int _impressions = 0;
    double _lifetimeRevenue = 0.0;
    int _interstitialInterval = 0;
    std::optional<double> _lastInterstitialClosedAt;
    Slot _interstitial;
    Slot _rewarded;
    std::optional<Showing> _showing;
    std::vector<std::unique_ptr<BannerView>> _banners;
};

}  // namespace engine::sdk
