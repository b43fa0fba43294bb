/*
 * Exercises the ad manager and its banner view on a hand-driven clock: a test passes absolute
 * seconds to Tick and checks what happened up to that moment. Results are observed through the
 * callbacks, which Trace turns into text lines, and through RecordingView, which stands where a
 * real view would draw. A full-screen ad goes from load to show to close, and the close starts the
 * load of the next one. The last test leaves the manual clock and lets the engine's frames advance
 * the ads through the SDK module.
 */
#include "engine/sdk/AdManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/sdk/SdkModule.h"
#include "tests/support/TestEngine.h"

namespace engine::sdk {
namespace {

AdNetworkConfig TestConfig() {
    AdNetworkConfig config;
    config.appId = "test";
    config.seed = 7;
    // The three values are the on/off switch, the fill rate and the load delay in seconds. The
    // delays differ (banner 1, interstitial 2, rewarded 3), so a test can tell by the time which
    // format has loaded.
    config.banner = {true, 1.0, 1.0};
    config.interstitial = {true, 1.0, 2.0};
    config.rewarded = {true, 1.0, 3.0};
    config.retryDelaySeconds = 5.0;
    config.bannerRefreshSeconds = 30.0;
    config.interstitialSeconds = 5.0;
    config.rewardedSeconds = 15.0;
    config.minInterstitialIntervalSeconds = 30.0;
    // Two creatives, so that a banner refresh has a different one to move on to.
    config.creatives = {{"first", "First", "one", "#102030", "", ""},
                        {"second", "Second", "two", "#203040", "", ""}};
    return config;
}

// What a view was told, in order, and the last countdown state it drew.
class RecordingView final : public IAdView {
public:
    std::vector<std::string> calls;
    bool canClose = false;
    bool rewardEarned = false;

    void ShowBanner(BannerView& banner) override {
        // The creative is dereferenced without a check, so a banner must have one by the time it
        // is shown.
        calls.push_back("banner " + banner.Creative()->id);
    }
    void HideBanner(BannerView&) override { calls.push_back("hide banner"); }
    void ForgetBanner(BannerView&) override {}
    void ShowFullScreen(AdFormat format, const HouseCreative& creative, double) override {
        calls.push_back(std::string(EnumToString(format)) + " " + creative.id);
    }
    // Overwrites the earlier state: a test sees what the latest update said, not how often updates
    // came.
    void UpdateFullScreen(double, bool close, bool earned) override {
        canClose = close;
        rewardEarned = earned;
    }
    void HideFullScreen() override { calls.push_back("hide full screen"); }
};

// Every callback of one full-screen format, as "name" entries in raise order.
class Trace {
public:
    // The callbacks capture `this`, so a Trace has to stay where it was built, and events raised
    // before its construction are missing from its lines.
    explicit Trace(FullScreenAdEvents& events) {
        _subscriptions.push_back(events.OnLoaded.Subscribe([this] { lines.push_back("loaded"); }));
        _subscriptions.push_back(events.OnFailedToLoad.Subscribe([this](AdError error) {
            lines.push_back("failed to load " + std::string(EnumToString(error)));
        }));
        _subscriptions.push_back(events.OnShown.Subscribe([this] { lines.push_back("shown"); }));
        _subscriptions.push_back(events.OnFailedToShow.Subscribe([this](std::string_view text) {
            // The text arrives as a view and is copied into a string at once, so the line does not
            // depend on the caller's buffer.
            lines.push_back("failed to show " + std::string(text));
        }));
        _subscriptions.push_back(
            events.OnClicked.Subscribe([this] { lines.push_back("clicked"); }));
        _subscriptions.push_back(events.OnClosed.Subscribe([this] { lines.push_back("closed"); }));
        _subscriptions.push_back(events.OnImpression.Subscribe([this](const AdImpression& i) {
            // The impression is stored as well as noted in `lines`, since the text alone would not
            // let a test check its fields.
            impressions.push_back(i);
            lines.push_back("impression");
        }));
        _subscriptions.push_back(
            events.OnCompleted.Subscribe([this] { lines.push_back("completed"); }));
    }
    std::vector<std::string> lines;
    std::vector<AdImpression> impressions;

private:
    // Declared last, so it is destroyed first, while the vectors its callbacks write to still
    // exist.
    std::vector<Subscription> _subscriptions;
};

using Lines = std::vector<std::string>;

TEST(AdManager, ShowingBeforeALoadReportsTheNotReadyMessage) {
    AdManager manager(TestConfig(), 0.0, nullptr);
    Trace rewarded(manager.Rewarded());
    Trace interstitial(manager.Interstitial());
    EXPECT_FALSE(manager.IsReady(AdFormat::Rewarded));
    // No Tick has run yet, so neither format can have finished a load; a null view is accepted as
    // well.
    manager.ShowAd(AdFormat::Rewarded);
    manager.ShowAd(AdFormat::Interstitial);
    EXPECT_EQ(rewarded.lines, (Lines{"failed to show Ad are not ready"}));
    EXPECT_EQ(interstitial.lines, (Lines{"failed to show Ad are not ready"}));
    EXPECT_EQ(AdErrorMessage(AdError::NotReady), "Ad are not ready");
    EXPECT_FALSE(manager.IsShowingFullScreen());
}

TEST(AdManager, LoadsEachFormatAfterItsDelay) {
    AdManager manager(TestConfig(), 10.0, nullptr);
    Trace interstitial(manager.Interstitial());
    Trace rewarded(manager.Rewarded());
    // The clock starts at 10, so the interstitial's 2 s end at 12. Checking at 11.9 and 12.0 shows
    // that the delay counts from the build time and not from zero.
    manager.Tick(11.9);
    EXPECT_FALSE(manager.IsReady(AdFormat::Interstitial));
    manager.Tick(12.0);
    EXPECT_TRUE(manager.IsReady(AdFormat::Interstitial)) << "two seconds after the build";
    EXPECT_FALSE(manager.IsReady(AdFormat::Rewarded));
    // The rewarded ad is due at 13; the further tick at 14 would expose a second "loaded" line.
    manager.Tick(13.0);
    manager.Tick(14.0);
    EXPECT_TRUE(manager.IsReady(AdFormat::Rewarded));
    EXPECT_EQ(interstitial.lines, (Lines{"loaded"})) << "one load, reported once";
    EXPECT_EQ(rewarded.lines, (Lines{"loaded"}));
}

TEST(AdManager, AFailedLoadReportsNoFillAndRetriesAfterTheRetryDelay) {
    AdNetworkConfig config = TestConfig();
    // With a fill rate of zero each load ends in NoFill, so the number of lines equals the number
    // of finished loads.
    config.interstitial.fillRate = 0.0;
    AdManager manager(config, 0.0, nullptr);
    Trace trace(manager.Interstitial());
    struct Step {
        double time;
        std::size_t failures;
    };
    // Load 2 s, retry wait 5 s, load 2 s again: failures at 2, 9, 16.
    for (const Step& step :
         {Step{1.9, 0}, Step{2.0, 1}, Step{6.9, 1}, Step{7.0, 1}, Step{8.9, 1}, Step{9.0, 2},
          Step{13.9, 2}, Step{14.0, 2}, Step{15.9, 2}, Step{16.0, 3}}) {
        // The times sit just before and right at each change. At 7.0 the retry wait ends and a new
        // load begins, which is why the count stays at 1 until that load fails at 9.0.
        manager.Tick(step.time);
        EXPECT_EQ(trace.lines.size(), step.failures) << "at " << step.time << " s";
    }
    for (const std::string& line : trace.lines) {
        EXPECT_EQ(line, "failed to load NoFill");
    }
    EXPECT_FALSE(manager.IsReady(AdFormat::Interstitial));
}

TEST(AdManager, AnInterstitialClosesOnlyAfterItsCountdownAndKeepsTheInterval) {
    RecordingView view;
    AdManager manager(TestConfig(), 0.0, &view);
    Trace trace(manager.Interstitial());
    manager.Tick(2.0);
    manager.ShowAd(AdFormat::Interstitial);
    ASSERT_TRUE(manager.IsShowingFullScreen());
    EXPECT_FALSE(manager.IsReady(AdFormat::Interstitial)) << "the loaded ad is in use";
    // Shown at 2 s with a countdown of 5 s, the ad may be closed from 7.0 on; 6.9 is the last
    // check before that.
    manager.Tick(6.9);
    EXPECT_FALSE(view.canClose) << "no close button during the countdown";
    // The refusal has no side effect: the ad stays up, and no "closed" line appears in the trace
    // for it.
    EXPECT_FALSE(manager.CloseFullScreenAd());
    manager.Tick(7.0);
    EXPECT_TRUE(view.canClose);
    EXPECT_TRUE(manager.CloseFullScreenAd());
    EXPECT_EQ(view.calls, (Lines{"Interstitial first", "hide full screen"}));

    manager.Tick(9.0);  // the next one has loaded
    ASSERT_TRUE(manager.IsReady(AdFormat::Interstitial));
    // Ready is not enough: the interval is a separate condition, tested when the ad is shown.
    manager.ShowAd(AdFormat::Interstitial);
    EXPECT_FALSE(manager.IsShowingFullScreen()) << "30 s have not passed since the close at 7 s";
    // 7 s for the close plus the 30 s interval gives 37.
    manager.Tick(37.0);
    manager.ShowAd(AdFormat::Interstitial);
    EXPECT_TRUE(manager.IsShowingFullScreen());
    // There is no third "loaded" before the second "shown": the ad refused at 9 s stayed loaded
    // and was used at 37 s.
    EXPECT_EQ(trace.lines, (Lines{"loaded", "shown", "impression", "closed", "loaded",
                                  "failed to show Too soon after the last interstitial", "shown",
                                  "impression"}));
}

TEST(AdManager, TheIntervalFollowsItsSetting) {
    struct Case {
        int interval;
        double showAt;
        bool shows;
    };
    // The close comes at 7 s, so an interval of 10 ends at 17 and one of 60 at 67. With an
    // interval of 0 the 2 s load still has to finish, hence a show time of 9.
    for (const Case& c :
         {Case{0, 9.0, true}, Case{10, 16.9, false}, Case{10, 17.0, true}, Case{60, 66.0, false}}) {
        AdManager manager(TestConfig(), 0.0, nullptr);
        // Replaces the 30 s from the configuration; with those, no case here could show its second
        // ad.
        manager.SetInterstitialInterval(c.interval);
        manager.Tick(2.0);
        manager.ShowAd(AdFormat::Interstitial);
        manager.Tick(7.0);
        ASSERT_TRUE(manager.CloseFullScreenAd());
        // One tick may jump far ahead; the load that began at the close is finished within it.
        manager.Tick(c.showAt);
        manager.ShowAd(AdFormat::Interstitial);
        EXPECT_EQ(manager.IsShowingFullScreen(), c.shows)
            << "interval " << c.interval << ", shown at " << c.showAt;
    }
}

TEST(AdManager, ARewardedAdEarnsItsRewardOnlyWhenWatchedToTheEnd) {
    struct Case {
        double closeAt;  // the ad is shown at 3 s and runs 15 s
        Lines expected;
    };
    // The reward is due at 3 + 15 = 18 s. The cases close at once, just before that, exactly then
    // and long after; "completed" comes before "closed" and appears once even when the ad stays up
    // until 40 s.
    const Case cases[] = {
        {3.0, {"loaded", "shown", "impression", "closed"}},
        {17.9, {"loaded", "shown", "impression", "closed"}},
        {18.0, {"loaded", "shown", "impression", "completed", "closed"}},
        {40.0, {"loaded", "shown", "impression", "completed", "closed"}},
    };
    for (const Case& c : cases) {
        RecordingView view;
        AdManager manager(TestConfig(), 0.0, &view);
        Trace trace(manager.Rewarded());
        manager.Tick(3.0);
        manager.ShowAd(AdFormat::Rewarded);
        // No tick separates the show from this check, so the view must have its state by the time
        // ShowAd returns.
        EXPECT_TRUE(view.canClose) << "a rewarded ad can be closed at any time";
        // Steps of a half are exact in binary floating point, so no error builds up. For a close
        // at 3.0 the loop does not run; for 17.9 and 18.0 it ends with 17.5, and the tick after it
        // sets the deciding time.
        for (double t = 3.5; t < c.closeAt; t += 0.5) {
            manager.Tick(t);
        }
        manager.Tick(c.closeAt);
        EXPECT_EQ(view.rewardEarned, c.closeAt >= 18.0) << c.closeAt;
        EXPECT_TRUE(manager.CloseFullScreenAd()) << c.closeAt;
        EXPECT_EQ(trace.lines, c.expected) << "closed at " << c.closeAt;
        // Three seconds is the rewarded load delay, counted from the close.
        manager.Tick(c.closeAt + 3.0);
        EXPECT_TRUE(manager.IsReady(AdFormat::Rewarded)) << "the next one loads after a close";
    }
}

TEST(AdManager, ImpressionsCarryTheHouseNetworkAndNoRevenue) {
    AdManager manager(TestConfig(), 0.0, nullptr);
    Trace interstitial(manager.Interstitial());
    Trace rewarded(manager.Rewarded());
    // At 3 s both formats are loaded, so the interstitial is refused because of the ad on the
    // screen and not for want of one.
    manager.Tick(3.0);
    manager.ShowAd(AdFormat::Rewarded);
    manager.ShowAd(AdFormat::Interstitial);  // refused: another ad is up
    manager.Tick(18.0);
    ASSERT_TRUE(manager.CloseFullScreenAd());
    // The interval does not stand in the way, as no interstitial has been closed yet.
    manager.ShowAd(AdFormat::Interstitial);
    ASSERT_EQ(rewarded.impressions.size(), 1u);
    ASSERT_EQ(interstitial.impressions.size(), 1u);
    // Index 0 is "loaded"; the refusal comes next, before the later "shown" and "impression".
    EXPECT_EQ(interstitial.lines[1], "failed to show Another ad is on the screen");
    struct Expected {
        // A reference into a Trace's vector, valid here because no further ad is shown while the
        // table is in use.
        const AdImpression& impression;
        AdFormat format;
        const char* unit;
        int depth;
    };
    for (const Expected& e :
         {Expected{rewarded.impressions[0], AdFormat::Rewarded, "test.Rewarded", 1},
          Expected{interstitial.impressions[0], AdFormat::Interstitial, "test.Interstitial", 2}}) {
        EXPECT_EQ(e.impression.format, e.format);
        EXPECT_EQ(e.impression.network, "house");
        EXPECT_EQ(e.impression.revenue, 0.0);
        EXPECT_EQ(e.impression.cpm, 0.0);
        EXPECT_EQ(e.impression.lifetimeRevenue, 0.0);
        EXPECT_EQ(e.impression.priceAccuracy, PriceAccuracy::Undisclosed);
        EXPECT_EQ(e.impression.adUnitId, e.unit);
        EXPECT_FALSE(e.impression.creativeId.empty());
        // The rewarded impression has depth 1 and the interstitial 2, so one counter serves both
        // formats. The unit id above joins the app id and the format name with a dot.
        EXPECT_EQ(e.impression.impressionDepth, e.depth) << "counted across formats";
    }
}

TEST(AdManager, ASwitchedOffFormatNeverLoads) {
    AdNetworkConfig config = TestConfig();
    config.rewarded.enabled = false;
    config.banner.enabled = false;
    AdManager manager(config, 0.0, nullptr);
    Trace trace(manager.Rewarded());
    BannerView& banner = manager.GetBannerView(AdSize::Banner);
    std::vector<AdError> bannerErrors;
    Subscription failed = banner.OnFailed.Subscribe(
        [&](BannerView&, AdError error) { bannerErrors.push_back(error); });
    // Twenty seconds is well past the load delays and the 5 s retry wait, so a load or a repeated
    // error would have shown up.
    for (double t = 1.0; t <= 20.0; t += 1.0) {
        manager.Tick(t);
    }
    manager.ShowAd(AdFormat::Rewarded);
    // A single line: a switched-off full-screen format raises no load failure by itself and
    // answers when it is shown, whereas the banner reports FormatDisabled unasked.
    EXPECT_EQ(trace.lines, (Lines{"failed to show This ad format is switched off"}));
    EXPECT_EQ(bannerErrors, (std::vector<AdError>{AdError::FormatDisabled})) << "reported once";
    EXPECT_FALSE(banner.IsReady());
}

TEST(BannerView, LoadsShowsAndRefreshesWithOneImpressionPerCreative) {
    RecordingView view;
    AdManager manager(TestConfig(), 0.0, &view);
    BannerView& banner = manager.GetBannerView(AdSize::Banner);
    // Comparing addresses proves that the second call returns the same object and not an equal
    // one.
    EXPECT_EQ(&manager.GetBannerView(AdSize::Banner), &banner) << "one view per size";
    banner.SetPosition(AdPosition::BottomCenter);
    EXPECT_EQ(banner.ToString(), "Banner 320x50 at BottomCenter");
    int loads = 0;
    std::vector<std::string> impressions;
    Subscription loaded = banner.OnLoaded.Subscribe([&](BannerView&) { ++loads; });
    Subscription shown = banner.OnImpression.Subscribe(
        [&](BannerView&, const AdImpression& i) { impressions.push_back(i.creativeId); });

    banner.SetActive(true);  // asked for before the load: shows when it arrives
    manager.Tick(0.9);
    EXPECT_FALSE(banner.IsReady());
    manager.Tick(1.0);
    EXPECT_TRUE(banner.IsReady());
    EXPECT_EQ(impressions, (Lines{"first"}));
    // Hiding and showing again reaches the view, as `view.calls` proves at the end, but it counts
    // no new impression for the same creative.
    banner.SetActive(false);
    banner.SetActive(true);
    EXPECT_EQ(impressions, (Lines{"first"})) << "the same creative again is no new impression";
    // The refresh falls due at 1 + 30 = 31 s and its load takes 1 s, so the second creative
    // arrives at 32. The tick at 30 must not start it.
    manager.Tick(30.0);  // the period restarted when it was shown again at 1 s
    manager.Tick(31.0);  // a refresh takes a load delay
    manager.Tick(32.0);
    EXPECT_EQ(impressions, (Lines{"first", "second"}));
    EXPECT_EQ(loads, 2);
    banner.SetActive(false);
    // Both times lie far beyond the next refresh, so two loads in total mean that hiding stopped
    // the period.
    manager.Tick(100.0);
    manager.Tick(200.0);
    EXPECT_EQ(loads, 2) << "a hidden strip is not refreshed";
    EXPECT_EQ(view.calls, (Lines{"banner first", "hide banner", "banner first", "banner second",
                                 "hide banner"}));
}

TEST(AdNetwork, TheModuleAdvancesAdsOnTheUnscaledClock) {
    engine::testing::TestEngine engine;
    SdkModule* module = SdkModule::Current();
    ASSERT_NE(module, nullptr);
    // Were the ads on scaled time, they would stand still at scale 0 and the checks below would
    // fail.
    Time::SetTimeScale(0.0f);  // a paused game still gets its ads
    AdManager& manager = module->Ads().BuildManager(TestConfig());
    // The call without a configuration returns the manager that already exists.
    EXPECT_EQ(&module->Ads().BuildManager(), &manager) << "built once";
    // 310 frames of 0.01 s make 3.1 s, a little more than the longest load delay of 3 s.
    engine.Frames(310, 0.01f);
    EXPECT_TRUE(manager.IsReady(AdFormat::Interstitial));
    EXPECT_TRUE(manager.IsReady(AdFormat::Rewarded));
    // The scale is set through a static function and not on this engine, so it is put back for
    // code that runs later.
    Time::SetTimeScale(1.0f);
}

}  // namespace
}  // namespace engine::sdk
