/*
 * Drives the built-in ad pages through the ad manager and checks what a player would see and which
 * events fire. The fixture starts an engine, builds the manager with a single known creative and
 * lets half a second pass so that the first ads can load. Each test then shows an ad, advances
 * frames, finds labels and buttons by their object path and clicks them. A successful click is
 * followed by a step before its effect is checked.
 */
#include "engine/sdk/CanvasAdView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/sdk/SdkModule.h"
#include "engine/testing/UiTestDriver.h"
#include "tests/support/TestEngine.h"

namespace engine::sdk {
namespace {

using engine::testing::TestEngine;
using engine::testing::UiTestDriver;

// A power of two, so ad times land on whole frames.
constexpr float kFrame = 1.0f / 64.0f;

// With one creative in the list, the title on each page is predictable. The two durations are
// whole seconds, so the countdown labels start at exactly 2 and 3.
AdNetworkConfig Config() {
    AdNetworkConfig config;
    config.seed = 3;
    config.banner = {true, 1.0, 0.5};
    config.interstitial = {true, 1.0, 0.5};
    config.rewarded = {true, 1.0, 0.5};
    config.interstitialSeconds = 2.0;
    config.rewardedSeconds = 3.0;
    config.creatives = {{"house-1", "Night raid", "New targets on every map", "#203040", "", ""}};
    return config;
}

class HouseAdsTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so the engine is running before the SDK module is
    // asked for its manager and before the driver attaches. Moving the engine below them would
    // break both.
    HouseAdsTest() : manager(SdkModule::Current()->Ads().BuildManager(Config())), ui(*engine) {
        Screen::SetSize(1280, 720);
        Run(0.5);
    }
    // Adding 0.5 rounds to the nearest frame instead of cutting off: 0.5 s is 32 frames and 1 s is
    // 64.
    void Run(double seconds) { engine.Frames(static_cast<int>(seconds / kFrame + 0.5), kFrame); }
    // False both for an object that does not exist and for one that is inactive or has an inactive
    // parent, so a page that was not created yet counts as hidden.
    bool Shown(const char* path) const {
        GameObject* object = ui.Find(path);
        return object != nullptr && object->ActiveInHierarchy();
    }

    TestEngine engine;
    AdManager& manager;
    UiTestDriver ui;
};

TEST_F(HouseAdsTest, AnInterstitialCountsDownThenClosesWithItsButton) {
    int closed = 0;
    Subscription onClosed = manager.Interstitial().OnClosed.Subscribe([&] { ++closed; });
    ASSERT_TRUE(manager.IsReady(AdFormat::Interstitial));
    manager.ShowAd(AdFormat::Interstitial);
    ui.Step();
    EXPECT_TRUE(Shown("HouseAds/FullScreen"));
    EXPECT_EQ(ui.LabelText("HouseAds/FullScreen/Body/Title"), "Night raid");
    EXPECT_EQ(ui.LabelText("HouseAds/FullScreen/Countdown"), "Close in 2");
    EXPECT_FALSE(Shown("HouseAds/FullScreen/Close")) << "no way out during the countdown";
    // The driver refuses to click a hidden button, so the ad stays open and the countdown goes on.
    EXPECT_FALSE(ui.Click("HouseAds/FullScreen/Close"));
    Run(1.0);
    EXPECT_EQ(ui.LabelText("HouseAds/FullScreen/Countdown"), "Close in 1");
    Run(1.0);
    // Two seconds have passed, so the label is cleared and the button appears. The ad does not
    // close by itself; the click below does that.
    EXPECT_EQ(ui.LabelText("HouseAds/FullScreen/Countdown"), "");
    ASSERT_TRUE(ui.Click("HouseAds/FullScreen/Close"));
    ui.Step();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(Shown("HouseAds/FullScreen"));
    EXPECT_EQ(ui.Find("HouseAds")->GetScene()->Kind(), SceneKind::DontDestroyOnLoad)
        << "the ads outlive scene loads";
}

// The reward depends on the watched time and not on closing. The first ad is left at once and
// earns nothing; the second runs its full 3 seconds and earns before it is closed.
TEST_F(HouseAdsTest, ARewardedAdClosedEarlyEarnsNothingWatchedToTheEndEarns) {
    int completed = 0;
    int clicked = 0;
    Subscription onCompleted = manager.Rewarded().OnCompleted.Subscribe([&] { ++completed; });
    Subscription onClicked = manager.Rewarded().OnClicked.Subscribe([&] { ++clicked; });

    manager.ShowAd(AdFormat::Rewarded);
    ui.Step();
    EXPECT_EQ(ui.LabelText("HouseAds/FullScreen/Countdown"), "Reward in 3");
    ASSERT_TRUE(ui.Click("HouseAds/FullScreen/Body"));
    ui.Step();
    EXPECT_EQ(clicked, 1) << "a tap on the ad is a click";
    ASSERT_TRUE(ui.Click("HouseAds/FullScreen/Close")) << "a rewarded ad may be left at once";
    ui.Step();
    EXPECT_FALSE(Shown("HouseAds/FullScreen"));
    EXPECT_EQ(completed, 0);

    Run(1.0);  // the next one loads
    ASSERT_TRUE(manager.IsReady(AdFormat::Rewarded));
    manager.ShowAd(AdFormat::Rewarded);
    Run(3.0);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(ui.LabelText("HouseAds/FullScreen/Countdown"), "Reward earned");
    EXPECT_TRUE(Shown("HouseAds/FullScreen")) << "the page stays until closed";
    ASSERT_TRUE(ui.Click("HouseAds/FullScreen/Close"));
    ui.Step();
    // Still 1: closing after the reward must not grant it again.
    EXPECT_EQ(completed, 1);
}

TEST_F(HouseAdsTest, ABannerStripSitsWhereItsViewIsPlaced) {
    BannerView& banner = manager.GetBannerView(AdSize::Banner);
    int clicks = 0;
    Subscription onClicked = banner.OnClicked.Subscribe([&](BannerView&) { ++clicks; });
    banner.SetPosition(AdPosition::BottomCenter);
    banner.SetActive(true);
    Run(1.0);
    ASSERT_TRUE(banner.IsReady());
    EXPECT_TRUE(Shown("HouseAds/BannerBanner"));
    EXPECT_EQ(ui.LabelText("HouseAds/BannerBanner/Title"), "Night raid");
    auto centre = ui.ScreenCenter("HouseAds/BannerBanner");
    ASSERT_TRUE(centre.has_value());
    // Half of the 1280 pixel width set by the fixture.
    EXPECT_NEAR(centre->x, 640.0f, 1.0f);
    EXPECT_LT(centre->y, 60.0f) << "bottom of the screen (origin bottom-left)";
    ASSERT_TRUE(ui.Click("HouseAds/BannerBanner"));
    ui.Step();
    EXPECT_EQ(clicks, 1);

    banner.SetPosition(AdPosition::TopRight);
    ui.Step();
    centre = ui.ScreenCenter("HouseAds/BannerBanner");
    ASSERT_TRUE(centre.has_value());
    // The centre has to lie beyond x = 960 and y = 660, which places the strip in the top right
    // corner without fixing its exact margins.
    EXPECT_GT(centre->x, 1280.0f - 320.0f);
    EXPECT_GT(centre->y, 720.0f - 60.0f);
    banner.SetActive(false);
    ui.Step();
    EXPECT_FALSE(Shown("HouseAds/BannerBanner"));
}

}  // namespace
}  // namespace engine::sdk
