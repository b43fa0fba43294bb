// The mission result windows on a running mission: ending the mission from either window, the
// extra drone for a rewarded ad watched to the end, closed early or refused, and the ads button
// that follows the rewarded ad's readiness.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/ui/CanvasGroup.h"
#include "framework/sdk/ICasService.h"
#include "game/ui/MissionFailedWindow.h"
#include "tests/game/ui/MissionUiGame.h"

namespace game {
namespace {

using testing::MissionUiGame;

constexpr std::string_view kFailed = "MissionFailedWindow";
constexpr std::string_view kAddDrone = "Panel/AddDrone";

// Looks the group up in the open window, so call it after Open. Callers assert that the result is
// not null and then keep the pointer, reading it again after each event for as long as the window
// exists.
const engine::ui::CanvasGroup* AddDroneGroup(MissionUiGame& game) {
    return game.Ui().Find<engine::ui::CanvasGroup>(MissionUiGame::Path(kFailed, kAddDrone));
}

TEST(MissionResultWindows, EndMissionGoesBackToTheMenuWithAnInterstitialWhenOneIsReady) {
    struct Case {
        std::string_view window;
        bool interstitialServed;
    };
    const Case cases[] = {
        {"MissionAccomplishedWindow", true},
        {"MissionAccomplishedWindow", false},
        {"MissionFailedWindow", true},
        {"MissionFailedWindow", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.window) + (c.interstitialServed ? " with" : " without") +
                     " an interstitial");
        // The format is switched off through the constructor's edit of the copied assets, which is
        // handed over before Start boots the game.
        MissionUiGame game("English", [&c](const testing::fs::path& assets) {
            if (!c.interstitialServed) {
                testing::DisableAdFormat(assets, "interstitial");
            }
        });
        game.Start();
        auto* cas = game.Get<norix::ICasService>();
        ASSERT_NE(cas, nullptr);
        // An ad that is still loading could not be shown on the tap, so the served case waits for
        // readiness before the window opens.
        if (c.interstitialServed) {
            ASSERT_TRUE(game.Game().StepUntil([cas] { return cas->InterstitialAdIsReady(); }));
        }
        game.Open(c.window == "MissionAccomplishedWindow" ? WindowId::MissionAccomplishedWindow
                                                          : WindowId::MissionFailedWindow);
        ASSERT_TRUE(game.Shown(c.window));
        ASSERT_TRUE(game.Click(c.window, "Panel/EndMission"));
        // Click has already stepped one frame, so the interstitial has to be up by then, or absent
        // when its format is disabled.
        EXPECT_EQ(game.Ads().IsShowingFullScreen(), c.interstitialServed);
        if (c.interstitialServed) {
            EXPECT_EQ(game.Ads().ShowingFormat(), engine::sdk::AdFormat::Interstitial);
        }
        // The test does not close the interstitial itself. With or without one, the menu scene has
        // to be reached and the curtain gone before StepUntil gives up.
        EXPECT_TRUE(game.Game().StepUntil(
            [&game] { return game.Game().SceneIs("Menu") && !game.Game().CurtainUp(); }));
    }
}

TEST(MissionFailedWindow, ExtraDroneOnlyForARewardedAdWatchedToTheEnd) {
    enum class Ad { WatchedToTheEnd, ClosedEarly, RefusedByTheNetwork };
    struct Case {
        const char* name;
        Ad ad;
        int dronesAdded;
        bool windowLeft;
    };
    // The last two columns mirror each other: a granted drone removes the window, while no drone
    // leaves it for another choice.
    const Case cases[] = {
        {"watched to the end", Ad::WatchedToTheEnd, 1, false},
        {"closed early", Ad::ClosedEarly, 0, true},
        {"refused while another ad is up", Ad::RefusedByTheNetwork, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MissionUiGame game;
        game.Start();
        auto* cas = game.Get<norix::ICasService>();
        ASSERT_NE(cas, nullptr);
        // Both formats must be ready. The refused case needs an interstitial to occupy the screen,
        // and a loaded rewarded ad, so that the refusal comes from the occupied screen and not
        // from a missing ad.
        ASSERT_TRUE(game.Game().StepUntil(
            [cas] { return cas->RewardedAdIsReady() && cas->InterstitialAdIsReady(); }));
        game.Open(WindowId::MissionFailedWindow);
        ASSERT_TRUE(game.Shown(kFailed));
        if (c.ad == Ad::RefusedByTheNetwork) {
            cas->ShowInterstitialAd("Test");
            ASSERT_EQ(game.Ads().ShowingFormat(), engine::sdk::AdFormat::Interstitial);
            // The house ad covers the screen; the player's tap reaches the window's operation.
            game.Ui().Find<MissionFailedWindow>(MissionUiGame::Path(kFailed))->AddDroneAdsBtn();
            // The direct call steps no frame, unlike Click, so one is run here before the results
            // are checked.
            game.Game().Frames(1);
        } else {
            ASSERT_TRUE(game.Click(kFailed, kAddDrone));
            // Shown needs the object active in the hierarchy, while Exists only needs it to be
            // found. Together they tell a hidden window from a destroyed one.
            EXPECT_FALSE(game.Shown(kFailed)) << "hidden while the ad runs";
            EXPECT_TRUE(game.Exists(kFailed)) << "but not destroyed";
            ASSERT_EQ(game.Ads().ShowingFormat(), engine::sdk::AdFormat::Rewarded);
            // The time is turned into frames at 30 a second, with one more to cover the fraction
            // dropped by the cast. Closing early takes 1.0 * 30 + 1 = 31 frames; a rewardedSeconds
            // of 5 would give 5.5 * 30 + 1 = 166. The early case relies on rewardedSeconds being
            // longer than those 31 frames.
            const double seconds =
                c.ad == Ad::WatchedToTheEnd ? game.Ads().Config().rewardedSeconds + 0.5 : 1.0;
            game.Game().Frames(static_cast<int>(seconds * 30.0) + 1);
            ASSERT_TRUE(game.Ads().CloseFullScreenAd());
            game.Game().Frames(1);
        }
        EXPECT_EQ(game.Scout().DronesAdded, c.dronesAdded);
        EXPECT_EQ(game.Exists(kFailed), c.windowLeft);
        EXPECT_EQ(game.Shown(kFailed), c.windowLeft) << "shown again to choose again";
    }
}

TEST(MissionFailedWindow, WithNoRewardedAdTheButtonIsGreyedOutAndTheWindowStays) {
    MissionUiGame game("English", [](const testing::fs::path& assets) {
        testing::DisableAdFormat(assets, "rewarded");
    });
    game.Start();
    game.Open(WindowId::MissionFailedWindow);
    const engine::ui::CanvasGroup* group = AddDroneGroup(game);
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->GetAlpha(), 0.5f) << "greyed out from the start";
    EXPECT_FALSE(group->IsInteractable());

    // The result only says that the tap was placed, which holds for a greyed button too. The
    // checks after it show that nothing came of the tap.
    EXPECT_TRUE(game.Click(kFailed, kAddDrone));
    EXPECT_TRUE(game.Shown(kFailed)) << "the tap does nothing";
    // Calling the operation directly goes round the CanvasGroup, so this tests the window's own
    // handling of a missing ad and not just the disabled button.
    game.Ui().Find<MissionFailedWindow>(MissionUiGame::Path(kFailed))->AddDroneAdsBtn();
    game.Game().Frames(1);
    EXPECT_TRUE(game.Shown(kFailed)) << "never hidden without an ad to follow";
    EXPECT_FALSE(game.Ads().IsShowingFullScreen());
    EXPECT_EQ(game.Scout().DronesAdded, 0);
}

TEST(AdsButton, FollowsTheRewardedAdsReadinessFromItsCreationOn) {
    MissionUiGame game;
    game.Start();
    auto* cas = game.Get<norix::ICasService>();
    ASSERT_NE(cas, nullptr);
    // The ad is ready before the window exists, so the button has to take its first state from the
    // service instead of waiting for the next event.
    ASSERT_TRUE(game.Game().StepUntil([cas] { return cas->RewardedAdIsReady(); }));
    game.Open(WindowId::MissionFailedWindow);
    const engine::ui::CanvasGroup* group = AddDroneGroup(game);
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->GetAlpha(), 1.0f);
    EXPECT_TRUE(group->IsInteractable());

    struct Step {
        bool loaded;
        float alpha;
        bool interactable;
    };
    // Alpha goes 1.0, 0.5, 0.25, 1.0, 0.5: a repeated false halves the current value again, and
    // true restores full alpha whatever came before.
    const Step steps[] = {
        {false, 0.5f, false}, {false, 0.25f, false}, {true, 1.0f, true}, {false, 0.5f, false}};
    for (const Step& step : steps) {
        // No frame is stepped between raising the event and the checks, so the button has to react
        // within Raise itself.
        cas->OnRewardedAdLoaded().Raise(step.loaded);
        EXPECT_FLOAT_EQ(group->GetAlpha(), step.alpha);
        EXPECT_EQ(group->IsInteractable(), step.interactable);
    }

    // A real ad: opening it greys the button, the next load restores it.
    cas->OnRewardedAdLoaded().Raise(true);
    ASSERT_TRUE(game.Click(kFailed, kAddDrone));
    EXPECT_FLOAT_EQ(group->GetAlpha(), 0.5f);
    // About one second at 30 frames a second, so the ad is closed early and the window survives. A
    // reward would remove the window and leave group dangling for the checks below.
    game.Game().Frames(31);
    ASSERT_TRUE(game.Ads().CloseFullScreenAd());
    EXPECT_TRUE(game.Game().StepUntil([group] { return group->IsInteractable(); }));
    EXPECT_FLOAT_EQ(group->GetAlpha(), 1.0f);
}

}  // namespace
}  // namespace game
