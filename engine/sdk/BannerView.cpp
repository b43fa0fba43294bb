/*
 * Drives one banner through loading, holding a creative, waiting to retry or being disabled, with
 * a single deadline that Tick compares with the time it is given. StartLoad and HoldUntilRefresh
 * set phase and deadline together, and the end of a load picks the next creative and raises the
 * events. What is on screen is left to the owner's view, which may be absent; Display hands the
 * banner over and raises the impression once per loaded creative.
 */
#include "engine/sdk/BannerView.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "engine/sdk/AdManager.h"

namespace engine::sdk {

// A width of 400 gives an adaptive banner of 400x60. At 1280 the width is capped to 728 and the
// height, 192 before clamping, becomes 90.
glm::vec2 AdSizeInPoints(AdSize size, float screenWidth) {
    const float width = std::max(screenWidth, 1.0f);
    switch (size) {
        case AdSize::Banner:
            return {320.0f, 50.0f};
        case AdSize::AdaptiveBanner:
            return {std::min(width, 728.0f), std::clamp(width * 0.15f, 50.0f, 90.0f)};
        case AdSize::SmartBanner:
            return {width, width >= 728.0f ? 90.0f : 50.0f};
        case AdSize::Leaderboard:
            return {728.0f, 90.0f};
        case AdSize::MediumRectangle:
            return {300.0f, 250.0f};
    }
    return {320.0f, 50.0f};
}

BannerView::BannerView(AdManager& owner, AdSize size) : _owner(owner), _size(size) {
    StartLoad(_owner.Now(), _owner.Config().banner.loadDelaySeconds);
}

BannerView::~BannerView() = default;

glm::vec2 BannerView::SizeInPoints() const {
    // Adaptive sizes are worked out for the reference width of the ads canvas.
    return AdSizeInPoints(_size, 1280.0f);
}

void BannerView::SetPosition(AdPosition position) {
    _position = position;
    // Goes to the view directly instead of through Display, as moving a strip is no new
    // impression.
    if (_active && IsReady() && _owner.View()) {
        _owner.View()->ShowBanner(*this);
    }
}

void BannerView::SetActive(bool active) {
    if (_active == active) {
        return;
    }
    _active = active;
    if (!active) {
        if (_owner.View()) {
            _owner.View()->HideBanner(*this);
        }
        return;
    }
    if (IsReady()) {
        // Restarts the period, so a strip hidden past its deadline is not replaced on the next
        // Tick. A load already under way keeps its own deadline.
        if (_phase == Phase::Holding) {
            HoldUntilRefresh(_owner.Now());
        }
        Display();
    }
}

void BannerView::Click() {
    if (_active && IsReady()) {
        OnClicked.Raise(*this);
    }
}

std::string BannerView::ToString() const {
    const glm::vec2 points = SizeInPoints();
    return fmt::format("{} {}x{} at {}", EnumToString(_size), static_cast<int>(points.x),
                       static_cast<int>(points.y), EnumToString(_position));
}

void BannerView::StartLoad(double now, double delay) {
    if (!_owner.Config().banner.enabled) {
        _phase = Phase::Disabled;
        _deadline = now;
        return;
    }
    _phase = Phase::Loading;
    _deadline = now + std::max(0.0, delay);
}

void BannerView::Display() {
    if (_owner.View()) {
        _owner.View()->ShowBanner(*this);
    }
    // Hiding and showing the same creative raises no second impression. The event is raised even
    // when there is no view.
    if (!_displayed) {
        _displayed = true;
        OnImpression.Raise(*this, _owner.MakeImpression(AdFormat::Banner, *_creative));
    }
}

void BannerView::Tick(double now) {
    // Each call makes at most one phase change, so even a load with zero delay ends on a later
    // Tick.
    if (now < _deadline) {
        return;
    }
    const AdNetworkConfig& config = _owner.Config();
    switch (_phase) {
        case Phase::Disabled:
            // Reported from Tick because nobody can have subscribed to OnFailed while the
            // constructor runs.
            if (!_reportedDisabled) {
                _reportedDisabled = true;
                OnFailed.Raise(*this, AdError::FormatDisabled);
            }
            return;
        case Phase::WaitingRetry:
            StartLoad(now, config.banner.loadDelaySeconds);
            return;
        case Phase::Holding:
            // Only a strip on screen takes new creatives; showing it again restarts the period.
            if (_active && config.bannerRefreshSeconds > 0.0) {
                StartLoad(now, config.banner.loadDelaySeconds);
            }
            return;
        case Phase::Loading:
            break;
    }
    if (!_owner.Fills(config.banner)) {
        if (IsReady()) {
            // A failed refresh waits a full refresh period, not the shorter or longer retry delay.
            HoldUntilRefresh(now);  // the strip keeps its creative
        } else {
            _phase = Phase::WaitingRetry;
            _deadline = now + std::max(0.0, config.retryDelaySeconds);
        }
        OnFailed.Raise(*this, AdError::NoFill);
        return;
    }
    _creative = &_owner.NextCreative();
    // Phase and creative are settled before the events, so handlers see the finished state. If an
    // OnLoaded handler activates the view, Display runs twice but this flag allows one impression.
    _displayed = false;
    HoldUntilRefresh(now);
    OnLoaded.Raise(*this);
    if (_active) {
        Display();
    }
}

void BannerView::HoldUntilRefresh(double now) {
    const double refresh = _owner.Config().bannerRefreshSeconds;
    _phase = Phase::Holding;
    // Without a refresh period the deadline is infinite, and Tick returns early from then on.
    _deadline = refresh > 0.0 ? now + refresh : std::numeric_limits<double>::infinity();
}

}  // namespace engine::sdk
