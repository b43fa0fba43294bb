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
#include "engine/sdk/IHouseAdTexts.h"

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
    // The game's words for the ads; null shows the creatives' own texts in English. Read when an
    // ad is shown, so a change of language reaches the next one. Must outlive the view's use.
    void SetTexts(const IHouseAdTexts* texts) { _texts = texts; }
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
    std::string Say(std::string_view key, std::string_view fallback) const;
    // `pattern` with its "{0}" replaced by `seconds`.
    static std::string WithSeconds(const std::string& pattern, int seconds);

    AdManager* _manager = nullptr;
    const IHouseAdTexts* _texts = nullptr;
    Ref<GameObject> _root;
    std::vector<Strip> _strips;
    Ref<GameObject> _fullScreen;
    Ref<ui::Text> _fullTitle;
    Ref<ui::Text> _fullLine;
    Ref<ui::Text> _countdown;
    Ref<ui::Text> _tag;
    std::string _closeIn;  // the page's counting texts, taken when it is shown
    std::string _rewardIn;
    std::string _rewardEarned;
    Ref<GameObject> _close;
    Subscription _bodyClick;
    Subscription _closeClick;
    AdFormat _format = AdFormat::Interstitial;
    int _shownSeconds = -1;
    bool _shownCanClose = false;
    bool _shownEarned = false;
};

}  // namespace engine::sdk
