/*
 * Runs the interstitial and rewarded slots as small state machines driven by Tick. A slot goes
 * from Loading to Loaded to Showing and back to Loading, with WaitingRetry after a load that did
 * not fill, and Disabled when its configuration is off. Time moves only when Tick stores a new
 * value, and every deadline is compared with that value. One optional record, _showing, stands for
 * the full-screen ad on screen, so the two formats exclude each other.
 */
#include "engine/sdk/AdManager.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine::sdk {

namespace {

// Shown when the configuration names no creative.
const HouseCreative kFallbackCreative{"sortie-house", "Sortie",    "Fly another sortie",
                                      "#1E2A38",      "GameTitle", "HouseAdFallbackText"};

// Zero asks for a different sequence each run; any other seed repeats the same fill draws for the
// same calls.
std::uint32_t SeedOf(std::uint32_t configured) {
    return configured != 0 ? configured : std::random_device{}();
}

}  // namespace

// The slots keep pointers into _config, so it must be initialized before them and stay in place.
// The interval is rounded to whole seconds and never starts below zero: 29.5 becomes 30.
AdManager::AdManager(AdNetworkConfig config, double now, IAdView* view)
    : _config(std::move(config)),
      _now(now),
      _view(view),
      _random(SeedOf(_config.seed)),
      _interstitialInterval(
          static_cast<int>(std::max(0.0, std::round(_config.minInterstitialIntervalSeconds)))),
      _interstitial{AdFormat::Interstitial, &_config.interstitial, {}, Slot::Phase::Disabled},
      _rewarded{AdFormat::Rewarded, &_config.rewarded, {}, Slot::Phase::Disabled} {
    StartLoad(_interstitial);
    StartLoad(_rewarded);
}

AdManager::~AdManager() {
    if (_showing && _view) {
        _view->HideFullScreen();
    }
    // The banners are still alive here, since members are destroyed only after this body ends.
    for (const auto& banner : _banners) {
        if (_view) {
            _view->ForgetBanner(*banner);
        }
    }
}

BannerView& AdManager::GetBannerView(AdSize size) {
    for (const auto& banner : _banners) {
        if (banner->Size() == size) {
            return *banner;
        }
    }
    // Held by pointer, so references handed out earlier stay valid when the vector grows.
    _banners.push_back(std::make_unique<BannerView>(*this, size));
    return *_banners.back();
}

// Any format other than Rewarded gives the interstitial slot, so ShowAd calls FindSlot first to
// turn the others away.
AdManager::Slot& AdManager::SlotOf(AdFormat format) {
    return format == AdFormat::Rewarded ? _rewarded : _interstitial;
}

const AdManager::Slot* AdManager::FindSlot(AdFormat format) const {
    if (format == AdFormat::Interstitial) {
        return &_interstitial;
    }
    if (format == AdFormat::Rewarded) {
        return &_rewarded;
    }
    return nullptr;
}

bool AdManager::IsReady(AdFormat format) const {
    const Slot* slot = FindSlot(format);
    return slot != nullptr && slot->phase == Slot::Phase::Loaded;
}

bool AdManager::InterstitialAllowed() const {
    if (_showing) {
        return false;
    }
    // Closed at 100 with an interval of 30, the next may show from 130. Before the first close
    // there is no wait, and closing a rewarded ad does not start one.
    return _interstitialInterval <= 0 || !_lastInterstitialClosedAt ||
           _now - *_lastInterstitialClosedAt >= _interstitialInterval;
}

std::optional<AdFormat> AdManager::ShowingFormat() const {
    if (!_showing) {
        return std::nullopt;
    }
    return _showing->slot->format;
}

double AdManager::FullScreenRemaining() const {
    return _showing ? std::max(0.0, _showing->endsAt - _now) : 0.0;
}

void AdManager::StartLoad(Slot& slot) {
    if (!slot.config->enabled) {
        slot.phase = Slot::Phase::Disabled;
        return;
    }
    slot.phase = Slot::Phase::Loading;
    // The load completes in TickSlot, so even a delay of 0 needs a Tick before the ad is ready.
    slot.deadline = _now + std::max(0.0, slot.config->loadDelaySeconds);
    slot.creative = nullptr;
}

void AdManager::ShowAd(AdFormat format) {
    const Slot* known = FindSlot(format);
    if (known == nullptr) {
        return;  // banners are shown through their view; app-return ads are not asked for
    }
    Slot& slot = SlotOf(format);
    auto refuse = [&slot](AdError error) {
        slot.events.OnFailedToShow.Raise(AdErrorMessage(error));
    };
    // The order of these tests picks the error: while an ad is up, even a disabled format answers
    // AlreadyShowing.
    if (_showing) {
        refuse(AdError::AlreadyShowing);
        return;
    }
    if (slot.phase == Slot::Phase::Disabled) {
        refuse(AdError::FormatDisabled);
        return;
    }
    if (slot.phase != Slot::Phase::Loaded) {
        refuse(AdError::NotReady);
        return;
    }
    // The slot stays Loaded after this refusal, so the same ad can be shown later; IsReady alone
    // does not promise that ShowAd succeeds.
    if (format == AdFormat::Interstitial && !InterstitialAllowed()) {
        refuse(AdError::TooSoon);
        return;
    }
    const double length =
        format == AdFormat::Rewarded ? _config.rewardedSeconds : _config.interstitialSeconds;
    slot.phase = Slot::Phase::Showing;
    _showing = Showing{&slot, _now + std::max(0.0, length)};
    if (_view) {
        _view->ShowFullScreen(format, *slot.creative, length);
        // The second argument follows the rule in CloseFullScreenAd: a rewarded ad can be closed
        // from the start, an interstitial only once its time is up.
        _view->UpdateFullScreen(FullScreenRemaining(), format == AdFormat::Rewarded || length <= 0,
                                false);
    }
    slot.events.OnShown.Raise();
    slot.events.OnImpression.Raise(MakeImpression(format, *slot.creative));
}

bool AdManager::CloseFullScreenAd() {
    if (!_showing) {
        return false;
    }
    // The slot belongs to the manager, so this reference outlives the reset of _showing below.
    Slot& slot = *_showing->slot;
    if (slot.format == AdFormat::Interstitial && _now < _showing->endsAt) {
        return false;
    }
    _showing.reset();
    if (_view) {
        _view->HideFullScreen();
    }
    if (slot.format == AdFormat::Interstitial) {
        _lastInterstitialClosedAt = _now;
    }
    // Reloading starts before OnClosed is raised, so a handler sees no ad on screen and this
    // format not ready yet.
    StartLoad(slot);
    slot.events.OnClosed.Raise();
    return true;
}

void AdManager::ClickFullScreenAd() {
    if (_showing) {
        _showing->slot->events.OnClicked.Raise();
    }
}

void AdManager::Tick(double now) {
    // The clock is set first because everything below compares its deadlines with it.
    _now = now;
    TickShowing();
    TickSlot(_interstitial);
    TickSlot(_rewarded);
    // By index: a callback may ask for another banner view.
    for (std::size_t i = 0; i < _banners.size(); ++i) {
        _banners[i]->Tick(now);
    }
}

void AdManager::TickShowing() {
    if (!_showing) {
        return;
    }
    const AdFormat format = _showing->slot->format;
    const bool finished = _now >= _showing->endsAt;
    // rewardEarned lets OnCompleted be raised once per showing. The ad then stays up until
    // CloseFullScreenAd.
    if (format == AdFormat::Rewarded && finished && !_showing->rewardEarned) {
        _showing->rewardEarned = true;
        if (_view) {
            _view->UpdateFullScreen(0.0, true, true);
        }
        _showing->slot->events.OnCompleted.Raise();
        // An OnCompleted handler may close the ad and empty _showing, so nothing may read it after
        // the event.
        return;
    }
    if (_view) {
        _view->UpdateFullScreen(FullScreenRemaining(), format == AdFormat::Rewarded || finished,
                                _showing->rewardEarned);
    }
}

void AdManager::TickSlot(Slot& slot) {
    if (_now < slot.deadline) {
        return;
    }
    // A retry goes through a full load again: a failure at 50 with a retry delay of 10 and a load
    // delay of 2 restarts at 60 and is decided at 62 at the earliest.
    if (slot.phase == Slot::Phase::WaitingRetry) {
        StartLoad(slot);
        return;
    }
    if (slot.phase != Slot::Phase::Loading) {
        return;
    }
    if (!Fills(*slot.config)) {
        slot.phase = Slot::Phase::WaitingRetry;
        slot.deadline = _now + std::max(0.0, _config.retryDelaySeconds);
        slot.events.OnFailedToLoad.Raise(AdError::NoFill);
        return;
    }
    slot.phase = Slot::Phase::Loaded;
    slot.creative = &NextCreative();
    slot.events.OnLoaded.Raise();
}

bool AdManager::Fills(const AdFormatConfig& config) {
    if (config.fillRate >= 1.0) {
        return true;
    }
    if (config.fillRate <= 0.0) {
        return false;
    }
    // The draw lies in [0, 1), so a rate of 0.25 fills about one load in four. Rates at or beyond
    // either end return above without using up a draw.
    return std::uniform_real_distribution<double>(0.0, 1.0)(_random) < config.fillRate;
}

const HouseCreative& AdManager::NextCreative() {
    if (_config.creatives.empty()) {
        return kFallbackCreative;
    }
    // Creatives are handed out in turn from one shared counter: with three of them the order is 0,
    // 1, 2, 0. The reference points into _config, so a slot can keep it.
    const HouseCreative& creative = _config.creatives[_nextCreative % _config.creatives.size()];
    ++_nextCreative;
    return creative;
}

AdImpression AdManager::MakeImpression(AdFormat format, const HouseCreative& creative) {
    AdImpression impression;
    impression.format = format;
    impression.creativeId = creative.id;
    impression.adUnitId = _config.appId + "." + std::string(EnumToString(format));
    // Counted before it is stored, so the first impression has depth 1; all formats share the
    // count.
    impression.impressionDepth = ++_impressions;
    impression.lifetimeRevenue = _lifetimeRevenue += impression.revenue;
    return impression;
}

}  // namespace engine::sdk
