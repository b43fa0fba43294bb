#pragma once
// Draws the local ad network's house ads on a canvas of their own above every other one, kept
// across scene loads: banner strips where their views are placed, and the full-screen page with
// its countdown and close button. Taps go back to the manager. Paths for tests and tools:
// "HouseAds/Banner<Size>", "HouseAds/FullScreen/Body", "HouseAds/FullScreen/Countdown",
// "HouseAds/FullScreen/Close".

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/sdk/IAdView.h"

namespace engine::ui {
class Text;
}

namespace engine::sdk {

class AdManager;

class CanvasAdView final : public IAdView {
public:
    static constexpr int kSortingOrder = 32000;

    CanvasAdView();
    ~CanvasAdView() override;
    CanvasAdView(const CanvasAdView&) = delete;
    CanvasAdView& operator=(const CanvasAdView&) = delete;

    // The manager that taps are reported to; set once it exists.
    void Attach(AdManager& manager) { _manager = &manager; }
    GameObject* Root() const { return _root.Get(); }

    void ShowBanner(BannerView& banner) override;
    void HideBanner(BannerView& banner) override;
    void ForgetBanner(BannerView& banner) override;
    void ShowFullScreen(AdFormat format, const HouseCreative& creative,
                        double lengthSeconds) override;
    void UpdateFullScreen(double remainingSeconds, bool canClose, bool rewardEarned) override;
    void HideFullScreen() override;

private:
    struct Strip {
        BannerView* banner;
        Ref<GameObject> object;
        Ref<ui::Text> title;
        Ref<ui::Text> line;
        Subscription click;
    };

    bool EnsureRoot();
    Strip* FindStrip(const BannerView& banner);
    Strip& MakeStrip(BannerView& banner);
    void BuildFullScreen();

    AdManager* _manager = nullptr;
    Ref<GameObject> _root;
    std::vector<Strip> _strips;
    Ref<GameObject> _fullScreen;
    Ref<ui::Text> _fullTitle;
    Ref<ui::Text> _fullLine;
    Ref<ui::Text> _countdown;
    Ref<GameObject> _close;
    Subscription _bodyClick;
    Subscription _closeClick;
    AdFormat _format = AdFormat::Interstitial;
    int _shownSeconds = -1;
    bool _shownCanClose = false;
    bool _shownEarned = false;
};

}  // namespace engine::sdk
