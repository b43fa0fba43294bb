#pragma once
// One banner strip of the local ad network, for one size. It starts loading as soon as it is
// made, retries after a failed load, and while shown takes a new creative every refresh period.
// An impression is counted each time a creative first reaches the screen.

#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Event.h"
#include "engine/sdk/AdError.h"
#include "engine/sdk/AdImpression.h"
#include "engine/sdk/AdNetworkConfig.h"
#include "engine/sdk/AdPosition.h"
#include "engine/sdk/AdSize.h"

namespace engine::sdk {

class AdManager;

class BannerView {
public:
    BannerView(AdManager& owner, AdSize size);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    AdSize Size() const { return _size; }
    glm::vec2 SizeInPoints() const;
    AdPosition Position() const { return _position; }
    void SetPosition(AdPosition position);

    // A creative has loaded.
    bool IsReady() const { return _creative != nullptr; }
    bool IsActive() const { return _active; }
    // Shown or hidden; a hidden view keeps its creative. Showing before a load shows the strip
    // as soon as the load ends.
    void SetActive(bool active);
    const HouseCreative* Creative() const { return _creative; }

    // The player tapped the strip.
    void Click();

    // "Banner 320x50 at TopCenter".
    std::string ToString() const;

    Event<BannerView&> OnLoaded;
    Event<BannerView&, AdError> OnFailed;
    Event<BannerView&> OnClicked;
    Event<BannerView&, const AdImpression&> OnImpression;

private:
    friend class AdManager;
    void Tick(double now);
    void StartLoad(double now, double delay);
    void Display();
    void HoldUntilRefresh(double now);

    enum class Phase { Loading, WaitingRetry, Holding, Disabled };

    AdManager& _owner;
    const AdSize _size;
    AdPosition _position = AdPosition::TopCenter;
    Phase _phase = Phase::Loading;
    double _deadline = 0.0;  // end of the load, the retry wait or the refresh period
    const HouseCreative* _creative = nullptr;
    bool _active = false;
    bool _displayed = false;  // the current creative has been on screen
    bool _reportedDisabled = false;
};

}  // namespace engine::sdk
