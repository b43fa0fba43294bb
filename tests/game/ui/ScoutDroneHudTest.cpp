// The scout HUD: its camera states, its texts and marker following the scout drone's updates,
// its buttons, the rewarded extra drone and the rating request after a hit.

#include "game/ui/ScoutDroneHud.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/sdk/BannerView.h"
#include "engine/testing/UiTestDriver.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/core/FactoryService.h"
#include "game/drones/DroneSpawnerService.h"
#include "game/ui/UIService.h"
#include "tests/game/support/ScoutMissionRig.h"
#include "tests/support/ConsoleCapture.h"

namespace game {
namespace {

// Ends with a slash, so child paths are appended to it directly.
constexpr std::string_view kHud = "UICanvas/ScoutDroneHud/";
// Where the lost strike drones come down unless a test says otherwise: at height 0 and off to one
// side, so the camera has to turn to face it.
constexpr glm::vec3 kWreck{40.0f, 0.0f, 60.0f};

// The rig with the ads loaded, a mission started and the UI driver on the HUD.
struct HudRig {
    // The default mission has three enemies, which on Normal gives 2 + 3 = 5 drones; the counts in
    // the tests start from there.
    explicit HudRig(GameDifficultyId difficulty = GameDifficultyId::Normal,
                    std::vector<EnemyId> enemies = {EnemyId::Truck, EnemyId::Truck,
                                                    EnemyId::MediumTank})
        : ui(rig.Engine()) {
        // An EXPECT, since ASSERT returns from the function and cannot be used in a constructor. A
        // failure is reported, but the set-up goes on.
        EXPECT_TRUE(rig.StepUntil([this] {
            return rig.cas.BannerAdIsReady() && rig.cas.RewardedAdIsReady() &&
                   rig.cas.InterstitialAdIsReady();
        })) << "the fast network loads every format";
        // The mission is started before the HUD is fetched, and the camera is then taken from the
        // scout that Start returned.
        scout = &rig.Start(difficulty, enemies);
        hud = &rig.Hud();
        camera = scout->GetCamera();
    }

    std::string Path(std::string_view child) const {
        return std::string(kHud) + std::string(child);
    }
    // Looks at the whole chain of parents, so a child under a hidden panel counts as hidden; a
    // path that is not found gives false too.
    bool Shown(std::string_view child) const {
        engine::GameObject* object = ui.Find(Path(child));
        return object != nullptr && object->ActiveInHierarchy();
    }
    // A missing label gives a readable text, so the comparison fails with a clear message.
    std::string Label(std::string_view child) const {
        return ui.LabelText(Path(child)).value_or("<no label>");
    }
    bool Click(std::string_view child) { return ui.Click(Path(child)); }
    bool BannerShown() { return rig.Ads().GetBannerView(engine::sdk::AdSize::Banner).IsActive(); }
    // Turns the 0 to 360 reading of the angle into a signed one: 355 becomes -5, and 30 stays 30.
    // Without this, a view just above the horizon would look like a steep one.
    float Pitch() const {
        const float x = camera->GetTransform().GetLocalEulerAngles().x;
        return x > 180.0f ? x - 360.0f : x;
    }
    // A launch and the drone's end, as the spawner reports them.
    void LaunchAndLose(EnemyId hit) {
        // A failing ASSERT leaves only this helper, so the drone is then not reported lost, while
        // the calling test carries on.
        ASSERT_TRUE(Click("FullInterface/Interface/Buttons/Launch"));
        rig.spawner.DestroyStrikeDrone(kWreck, hit);
    }
    // Frames until the zoom-out over the wreck has ended.
    void ZoomOut() {
        // Waits for the end of ViewResult rather than for one given state, because free control, a
        // rating request or the end of the mission can follow it.
        ASSERT_TRUE(rig.StepUntil(
            [this] { return hud->GetDroneState() != ScoutDroneState::ViewResult; }, 200));
    }

    // Must stay above ui: members are built in the order they are declared, and ui takes the
    // engine out of rig.
    testing::ScoutMissionRig rig;
    engine::testing::UiTestDriver ui;
    // This and the next two pointers are filled in by the constructor from objects that the rig
    // hands out; HudRig does not own them.
    ScoutDrone* scout = nullptr;
    ScoutDroneHud* hud = nullptr;
    engine::Camera* camera = nullptr;
};

TEST(ScoutDroneHud, OpensLookingDownWithTheWidestViewTheMissionTextsAndTheBanner) {
    HudRig h;
    ASSERT_NE(h.camera, nullptr);
    EXPECT_NEAR(h.Pitch(), 30.0f, 1e-3f);
    EXPECT_FLOAT_EQ(h.camera->fieldOfView, 20.0f);
    EXPECT_EQ(h.hud->GetDroneState(), ScoutDroneState::FreeControl);
    EXPECT_FALSE(h.Shown("FullInterface/TargetHit"));
    EXPECT_TRUE(h.Shown("FullInterface/Interface/Buttons/Launch"));
    EXPECT_TRUE(h.BannerShown());
    EXPECT_EQ(h.Label("FullInterface/GameInfo/Text"), "Test Range\nNormal");
    EXPECT_EQ(h.Label("FullInterface/ArsenalInfo/Text"), "Arsenal\nDrones: 5")
        << "2 spare drones and one per enemy";
    EXPECT_EQ(h.Label("FullInterface/MissionInfo/Text"), "Goal: \nTruck: 0/2\nMedium tank: 0/1");
}

TEST(ScoutDroneHud, HidesWhileAStrikeDroneFliesThenLooksAtTheWreckAndZoomsOut) {
    HudRig h;
    ASSERT_TRUE(h.Click("FullInterface/Interface/Buttons/Launch"));
    // The click must launch exactly one drone. The spawner here counts launches, and the test
    // itself decides when the drone ends.
    EXPECT_EQ(h.rig.spawner.launches, 1);
    EXPECT_FALSE(h.hud->GetGameObject().ActiveSelf());
    EXPECT_FALSE(h.camera->GetGameObject().ActiveSelf()) << "the strike drone's camera shows";
    EXPECT_FALSE(h.BannerShown());

    h.rig.spawner.DestroyStrikeDrone(kWreck, EnemyId::Truck);
    EXPECT_TRUE(h.hud->GetGameObject().ActiveSelf());
    EXPECT_TRUE(h.camera->GetGameObject().ActiveSelf());
    EXPECT_TRUE(h.BannerShown());
    EXPECT_EQ(h.hud->GetDroneState(), ScoutDroneState::ViewResult);
    // Read before any frame has run, so the zoom onto the wreck has to be set at once, not eased
    // in.
    EXPECT_FLOAT_EQ(h.camera->fieldOfView, 3.0f) << "fully zoomed in on the wreck";
    EXPECT_FALSE(h.Shown("FullInterface/Interface"));
    EXPECT_TRUE(h.Shown("FullInterface/TargetHit"));
    // One of the 5 drones is used up, and the hit moves only the truck count, from 0/2 to 1/2.
    EXPECT_EQ(h.Label("FullInterface/ArsenalInfo/Text"), "Arsenal\nDrones: 4");
    EXPECT_EQ(h.Label("FullInterface/MissionInfo/Text"), "Goal: \nTruck: 1/2\nMedium tank: 0/1");

    // The camera is turned during a frame, so its direction can be checked only after one.
    h.rig.Frames(1);
    const glm::vec3 toWreck = glm::normalize(kWreck - h.camera->GetTransform().GetPosition());
    // Both vectors have length 1, so the product is the cosine of the angle between them; 0.9999
    // allows about 0.8 degrees.
    EXPECT_GT(glm::dot(h.camera->GetTransform().Forward(), toWreck), 0.9999f);
    // Set before the zoom-out ends, because that is when the HUD decides whether to ask for a
    // rating.
    h.rig.social.mayOpen = false;
    h.ZoomOut();
    EXPECT_EQ(h.hud->GetDroneState(), ScoutDroneState::FreeControl);
    EXPECT_FLOAT_EQ(h.camera->fieldOfView, 20.0f);
    EXPECT_TRUE(h.Shown("FullInterface/Interface"));
    EXPECT_TRUE(h.rig.windows.opened.empty()) << "no rating once the player was asked";
}

TEST(ScoutDroneHud, TheZoomOutTakesAboutThreeAndAHalfSeconds) {
    HudRig h;
    h.rig.social.mayOpen = false;
    h.LaunchAndLose(EnemyId::None);
    // 17 degrees at 5 a second take 3.4 s, or 68 frames of 0.05 s. After 66 frames the view is at
    // about 19.5 degrees and still zooming.
    h.rig.Frames(66, 0.05f);
    EXPECT_EQ(h.hud->GetDroneState(), ScoutDroneState::ViewResult) << "3 to 20 degrees at 5/s";
    // Now 70 frames, or 3.5 s, which is just past the end of the zoom.
    h.rig.Frames(4, 0.05f);
    EXPECT_EQ(h.hud->GetDroneState(), ScoutDroneState::FreeControl);
}

TEST(ScoutDroneHud, OpensTheResultWindowWhenTheMissionEnds) {
    struct Case {
        const char* what;
        // How each drone ends, in order. The first row hits all three enemies with drones to
        // spare; the second misses with all five.
        std::vector<EnemyId> losses;
        WindowId window;
    };
    const Case cases[] = {
        {"every enemy hit",
         {EnemyId::Truck, EnemyId::Truck, EnemyId::MediumTank},
         WindowId::MissionAccomplishedWindow},
        {"the drones run out",
         {EnemyId::None, EnemyId::None, EnemyId::None, EnemyId::None, EnemyId::None},
         WindowId::MissionFailedWindow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HudRig h;
        for (EnemyId hit : c.losses) {
            h.LaunchAndLose(hit);
            h.ZoomOut();
            // A hit along the way can open the rating request, and the HUD then stays hidden until
            // the callback runs. The test calls it in place of the rating pages, or the next
            // launch button could not be clicked.
            if (h.rig.windows.lastCallback) {
                h.rig.windows.lastCallback();  // the rating pages hand control back
                // Cleared so that a callback already used is not run again after the next drone.
                h.rig.windows.lastCallback = nullptr;
            }
        }
        std::vector<WindowId> opened = h.rig.windows.Ids();
        // Rating requests between the drones are beside the point here; what is left must be the
        // one result window, opened once.
        std::erase(opened, WindowId::RateUs);
        EXPECT_EQ(opened, std::vector<WindowId>{c.window});
        EXPECT_FALSE(h.Shown("FullInterface"));
        EXPECT_FALSE(h.rig.windows.opened.back().withCallback);
        // The list still holds the rating requests, so the last entry shows that none came after
        // the result window.
        EXPECT_EQ(h.rig.windows.opened.back().id, c.window) << "no rating after the end";
    }
}

TEST(ScoutDroneHud, AsksForARatingOnlyAfterAHitOnARunningMissionAndWhileTheSocialServiceAllows) {
    struct Case {
        const char* what;
        EnemyId hit;
        bool mayOpen;
        bool asks;
    };
    const Case cases[] = {
        {"a hit", EnemyId::Truck, true, true},
        {"a miss", EnemyId::None, true, false},
        {"a hit after the player was asked", EnemyId::Truck, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HudRig h;
        // Set before the drone is lost, so the answer is already in place when the zoom-out ends.
        h.rig.social.mayOpen = c.mayOpen;
        h.LaunchAndLose(c.hit);
        h.ZoomOut();
        // Without a request, the HUD goes straight from the zoom-out to free control with its
        // interface shown, and there is no callback to run.
        if (!c.asks) {
            EXPECT_TRUE(h.rig.windows.opened.empty());
            EXPECT_EQ(h.hud->GetDroneState(), ScoutDroneState::FreeControl);
            EXPECT_TRUE(h.Shown("FullInterface/Interface"));
            continue;
        }
        // An ASSERT, because the next check reads the first entry of the list.
        ASSERT_EQ(h.rig.windows.Ids(), std::vector<WindowId>{WindowId::RateUs});
        EXPECT_TRUE(h.rig.windows.opened[0].withCallback);
        // The HUD stays in this state, hidden, until the callback hands control back.
        EXPECT_EQ(h.hud->GetDroneState(), ScoutDroneState::RateUs);
        EXPECT_FALSE(h.Shown("FullInterface"));
        // Plays the part of the rating pages as they close; this call alone brings the interface
        // back and returns the HUD to free control.
        h.rig.windows.lastCallback();
        EXPECT_TRUE(h.Shown("FullInterface"));
        EXPECT_TRUE(h.Shown("FullInterface/Interface"));
        EXPECT_EQ(h.hud->GetDroneState(), ScoutDroneState::FreeControl);
    }
}

TEST(ScoutDroneHud, AfterEveryDronesEndTheViewReturnsToTheCentreAtRest) {
    struct Case {
        const char* what;
        // Where the strike drone ends. The rows lie on different sides, near and far, high and
        // low, so the view has to come back from very different directions.
        glm::vec3 end;
        EnemyId hit;
        bool rating;  // a rating request comes between the zoom-out and free control
    };
    const Case cases[] = {
        {"a hit", kWreck, EnemyId::Truck, false},
        {"a hit and the rating request", kWreck, EnemyId::Truck, true},
        {"into the ground", {-30.0f, 0.0f, 20.0f}, EnemyId::None, false},
        {"a flat battery beside the launch point", {2.0f, 0.0f, -240.0f}, EnemyId::None, false},
        {"no signal, far off and low", {0.0f, 20.0f, 400.0f}, EnemyId::None, false},
        {"propellers lost on an obstacle", {150.0f, 3.0f, -120.0f}, EnemyId::None, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HudRig h;
        // Only the row with the rating request lets it open; the others go straight back to free
        // control.
        h.rig.social.mayOpen = c.rating;
        // The player had looked elsewhere and zoomed in before launching.
        h.hud->Rotate(700.0f, 300.0f);
        // Set after the turn, which was therefore still scaled by a field of view of 20: 300 of
        // 1080 pixels tilt up by about 5.6 degrees, and 700 of 1920 turn by about 18.
        h.camera->fieldOfView = 8.0f;
        h.rig.Frames(20);
        // Makes sure that the view really left its rest. Otherwise the checks at the end could
        // pass although nothing was reset.
        ASSERT_GT(std::abs(h.Pitch() - 30.0f), 2.0f);
        h.LaunchAndLose(c.hit);
        h.ZoomOut();
        if (c.rating) {
            ASSERT_EQ(h.hud->GetDroneState(), ScoutDroneState::RateUs);
            h.rig.windows.lastCallback();
        }
        ASSERT_EQ(h.hud->GetDroneState(), ScoutDroneState::FreeControl);
        // The turn back may be eased, so the view gets 20 frames to settle before it is measured.
        h.rig.Frames(20);

        EXPECT_NEAR(h.Pitch(), 30.0f, 0.05f) << "the resting pitch";
        EXPECT_FLOAT_EQ(h.camera->fieldOfView, 20.0f) << "zoomed fully out";
        const glm::vec3 ahead = h.camera->GetTransform().Forward();
        // The scout's own position serves as the centre. Only x and z are compared below, since
        // the camera looks down at 30 degrees and its height would spoil the comparison.
        const glm::vec3 toCentre =
            h.scout->GetTransform().GetPosition() - h.camera->GetTransform().GetPosition();
        EXPECT_GT(glm::dot(glm::normalize(glm::vec2(ahead.x, ahead.z)),
                           glm::normalize(glm::vec2(toCentre.x, toCentre.z))),
                  0.9999f)
            << "looking across the battlefield's centre";
    }
}

TEST(ScoutDroneHud, ButtonsReachTheSpawnerTheWindowsTheMissionAndTheInterstitial) {
    {
        // A rig of its own, because the flag passed to the end of the mission depends on whether a
        // drone has been launched before.
        HudRig h;
        ASSERT_TRUE(h.Click("FullInterface/Interface/Buttons/EndMission"));
        // The list records the flag of each call, so it also shows that one click ended the
        // mission exactly once.
        EXPECT_EQ(h.rig.mission.endMissions, std::vector<bool>{false})
            << "no interstitial before any launch";
        ASSERT_TRUE(h.Click("FullInterface/Interface/Buttons/SetUp"));
        EXPECT_EQ(h.rig.windows.Ids(), std::vector<WindowId>{WindowId::DroneSetupWindow});
        EXPECT_FALSE(h.rig.windows.opened[0].withCallback);
    }
    // Starts again with no launches, to count the first and the second one.
    HudRig h;
    h.rig.social.mayOpen = false;
    h.LaunchAndLose(EnemyId::None);
    EXPECT_FALSE(h.rig.Ads().IsShowingFullScreen()) << "the first launch shows no interstitial";
    h.ZoomOut();
    ASSERT_TRUE(h.Click("FullInterface/Interface/Buttons/Launch"));
    EXPECT_EQ(h.rig.spawner.launches, 2);
    EXPECT_EQ(h.rig.Ads().ShowingFormat(), engine::sdk::AdFormat::Interstitial)
        << "every later launch asks for one";
    // Closing is tried again on each step until the ad accepts it, since the first attempt may
    // come too early.
    ASSERT_TRUE(h.rig.StepUntil([&] { return h.rig.Ads().CloseFullScreenAd(); }));
    // Called directly and not through LaunchAndLose, because the second launch was already clicked
    // above to look at its ad.
    h.rig.spawner.DestroyStrikeDrone(kWreck, EnemyId::None);
    h.ZoomOut();
    ASSERT_TRUE(h.Click("FullInterface/Interface/Buttons/EndMission"));
    // After a launch, the same button asks for the interstitial: true here, against false in the
    // block above.
    EXPECT_EQ(h.rig.mission.endMissions, std::vector<bool>{true});
}

TEST(ScoutDroneHud, TheExtraDroneComesOnlyWithAnAdWatchedToTheEnd) {
    HudRig h;
    const std::string path = "FullInterface/Interface/Buttons/ExtraDrone";
    auto* group = h.ui.Find<engine::ui::CanvasGroup>(h.Path(path));
    ASSERT_NE(group, nullptr);
    // Full alpha is how the button shows that it can be used; the HudRig constructor has already
    // waited for the rewarded ad to load.
    EXPECT_FLOAT_EQ(group->GetAlpha(), 1.0f) << "a rewarded ad is ready";

    ASSERT_TRUE(h.Click(path));
    ASSERT_EQ(h.rig.Ads().ShowingFormat(), engine::sdk::AdFormat::Rewarded);
    EXPECT_FALSE(group->IsInteractable()) << "the ad in use greys the button";
    // Two frames are far too few to earn the reward, so the close that follows counts as leaving
    // early.
    h.rig.Frames(2);
    ASSERT_TRUE(h.rig.Ads().CloseFullScreenAd());
    EXPECT_EQ(h.scout->DronesCount(), 5) << "closed early: no drone";
    EXPECT_EQ(h.Label("FullInterface/ArsenalInfo/Text"), "Arsenal\nDrones: 5");

    // The first ad is spent even without a reward, so the next one has to load before the button
    // is clicked again.
    ASSERT_TRUE(h.rig.StepUntil([&] { return h.rig.cas.RewardedAdIsReady(); }));
    ASSERT_TRUE(h.Click(path));
    ASSERT_TRUE(h.rig.Ads().IsShowingFullScreen());
    // The drone comes while the ad is still on screen, with the reward and not with the closing.
    ASSERT_TRUE(h.rig.StepUntil([&] { return h.scout->DronesCount() == 6; }))
        << "watched to the end: one drone";
    ASSERT_TRUE(h.rig.Ads().CloseFullScreenAd());
    h.rig.Frames(2);
    // The count has to stay at 6; a drone granted again on closing would make it 7.
    EXPECT_EQ(h.scout->DronesCount(), 6) << "closing after the reward adds nothing more";
    EXPECT_EQ(h.Label("FullInterface/ArsenalInfo/Text"), "Arsenal\nDrones: 6");
}

TEST(ScoutDroneHud, DragsTurnTheViewWithinThePitchLimitsAndFollowTheZoom) {
    {
        HudRig h;
        // Goes through the input system, so the drag area itself is tested; the rows below call
        // Rotate directly to check exact numbers.
        ASSERT_TRUE(h.ui.Drag(h.Path("CameraInput"), {0.0f, 216.0f}, 4));
        EXPECT_LT(h.hud->CurrentRotateX(), 30.0f) << "dragging up tilts the view up";
        h.rig.Frames(30);
        // CurrentRotateX is the target and Pitch the camera's real angle. After 30 frames the
        // camera has caught up with the target.
        EXPECT_NEAR(h.Pitch(), h.hud->CurrentRotateX(), 0.05f) << "the camera follows";
    }
    // One rig for all the rows: each drag starts where the last one ended, so their order matters.
    HudRig h;
    struct Case {
        const char* what;
        glm::vec2 drag;  // screen pixels
        float pitch;
        float yaw;
    };
    // Field of view 20, screen 1920 x 1080; targets start at pitch 30, yaw 0.
    const Case cases[] = {
        {"a whole screen width right turns 2.5 fields of view", {1920.0f, 0.0f}, 30.0f, 50.0f},
        {"half a screen height up tilts up half a field of view", {0.0f, 540.0f}, 20.0f, 50.0f},
        {"far up stops at -90", {0.0f, 100000.0f}, -90.0f, 50.0f},
        {"far down stops at 90", {0.0f, -200000.0f}, 90.0f, 50.0f},
        {"yaw has no limit", {-1920.0f * 10.0f, 0.0f}, 90.0f, -450.0f},
    };
    // The targets run on from row to row: yaw 0 + 2.5 x 20 = 50, pitch 30 - 10 = 20, then the
    // limits -90 and 90, and last yaw 50 - 10 x 50 = -450.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        h.hud->Rotate(c.drag.x, c.drag.y);
        // Rotate changes the targets at once, so no frame is needed before reading them.
        EXPECT_NEAR(h.hud->CurrentRotateX(), c.pitch, 1e-3f);
        EXPECT_NEAR(h.hud->CurrentRotateY(), c.yaw, 1e-2f);
    }
}

TEST(ScoutDroneHud, ACameraJustAboveTheHorizonStaysThereAfterTheFirstDrag) {
    HudRig h;
    h.camera->GetTransform().SetLocalEulerAngles({-5.0f, 0.0f, 0.0f});
    // Makes the HUD take its targets from the camera again, which was just turned from outside.
    h.hud->EnableFullInterface();
    EXPECT_NEAR(h.hud->CurrentRotateX(), -5.0f, 1e-3f) << "read as -5, not 355";
    // One pixel is 20/1080, or about 0.02 degrees, well within the tolerance below. A target read
    // as 355 would instead be cut to the limit of 90 and swing the camera straight down.
    h.hud->Rotate(0.0f, 1.0f);
    h.rig.Frames(30);
    EXPECT_NEAR(h.Pitch(), -5.0f, 0.1f) << "a one-pixel drag does not swing the camera down";
}

TEST(ScoutDroneHud, TheZoomStickHeldUpNarrowsToTheMinimumAndDownWidensToTheMaximum) {
    HudRig h;
    const auto centre = h.ui.ScreenCenter(h.Path("FullInterface/Interface/ZoomInput"));
    ASSERT_TRUE(centre.has_value());
    // 200 pixels above the centre pushes the stick to its end, as the reading of 1 below confirms.
    // It is held there, since the zoom goes on only as long as the stick is pushed.
    h.ui.Press(engine::ui::EventSystem::kMouse, *centre + glm::vec2(0.0f, 200.0f));
    h.rig.Frames(80);
    auto* stick = h.ui.Find<JoystickBase>(h.Path("FullInterface/Interface/ZoomInput"));
    ASSERT_NE(stick, nullptr);
    EXPECT_FLOAT_EQ(stick->Vertical(), 1.0f);
    EXPECT_FLOAT_EQ(h.camera->fieldOfView, 3.0f) << "held up";
    // Moves on without a release, so one held press goes from full up to full down and takes the
    // zoom from one limit to the other.
    h.ui.Move(engine::ui::EventSystem::kMouse, *centre - glm::vec2(0.0f, 200.0f));
    h.rig.Frames(80);
    EXPECT_FLOAT_EQ(h.camera->fieldOfView, 20.0f) << "held down";
    h.ui.Release(engine::ui::EventSystem::kMouse, *centre);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// The drone spawner, the window service and the factory of the game itself: the scout template
// and the HUD's window entry meet as a mission starts.
TEST(ScoutDroneHud, TheGamesSpawnerOpensItOverTheScoutTemplate) {
    // Declared before the engine and so removed after it, which keeps the asset files in place as
    // long as the engine runs.
    engine::testing::TempDir assets;
    testing::GameTestEngine engine(testing::ScoutAssets(assets.Path()));
    // Set before the localization service is created, because the labels below are compared in
    // English.
    engine->Prefs().SetString("LocalizationSettings", "English");
    {
        testing::GameServicesRun run(engine);
        run.Add<IDroneSetupService>(std::make_unique<DroneSetupService>());
        auto& difficulty =
            run.Add<IGameDifficultyService>(std::make_unique<GameDifficultyService>());
        run.Add<norix::ILocalizationService>(std::make_unique<norix::LocalizationService>());
        run.Add<norix::IFactoryService>(std::make_unique<norix::FactoryService>());
        auto& ui = run.Add<IUIService>(std::make_unique<UIService>());
        run.Add<IMissionService>(std::make_unique<testing::MissionStandIn>());
        run.Add<norix::ISocialService>(std::make_unique<testing::SocialStandIn>());
        // The ad manager is built before the service that uses it is added.
        norix::sdktest::Sdk().Ads().BuildManager(norix::sdktest::FastAds());
        auto& cas = run.Add<norix::ICasService>(std::make_unique<norix::CasService>());
        auto& spawner = run.Add<IDroneSpawnerService>(std::make_unique<DroneSpawnerService>());
        run.Setup();
        // The spawner is a scene service: the mission scene's own pass sets it up.
        ASSERT_TRUE(
            run.Container().SetupFromBehaviourAsync(norix::ServiceType::Scene).IsCompleted());
        ASSERT_TRUE(norix::sdktest::StepUntil(*engine, [&] { return cas.BannerAdIsReady(); }));
        // The difficulty is chosen before the scout is spawned, as the mission takes its drones
        // and the label "Easy" from it.
        difficulty.SelectGameDifficulty(GameDifficultyId::Easy);
        ui.UISceneSetup();
        // The capture starts only here, so lines logged during the set-up do not count against the
        // spawning.
        engine::testing::ConsoleCapture console;
        spawner.SpawnScoutDrone();
        for (const auto& line : console.Lines()) {
            ADD_FAILURE() << "no line while the scout spawns: " << line.text;
        }
        IScoutDrone* scout = spawner.GetScoutDrone();
        ASSERT_NE(scout, nullptr);
        // The enemy joins after the HUD has opened, so the labels below must follow the update and
        // not only show what they started with.
        scout->AddEnemyToMission(EnemyId::Truck);
        engine->Step(0.05f);

        engine::testing::UiTestDriver driver(*engine);
        EXPECT_EQ(driver.LabelText(std::string(kHud) + "FullInterface/ArsenalInfo/Text"),
                  "Arsenal\nDrones: 4");
        EXPECT_EQ(driver.LabelText(std::string(kHud) + "FullInterface/MissionInfo/Text"),
                  "Goal: \nTruck: 0/1");
        EXPECT_EQ(driver.LabelText(std::string(kHud) + "FullInterface/GameInfo/Text"),
                  "Test Range\nEasy");
        ASSERT_NE(scout->GetCamera(), nullptr);
        EXPECT_FLOAT_EQ(scout->GetCamera()->fieldOfView, 20.0f);
        // The mission scene goes before the project services.
        engine::Destroy(*driver.Find("UICanvas"));
        engine::Destroy(engine::World::Current().FindObjectOfType<ScoutDrone>()->GetGameObject());
        // One more step inside this scope, so that the two objects are gone before the services
        // they use are taken down.
        engine->Step(0.02f);
    }
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// Collects errors only; warnings and exceptions are left out.
std::vector<std::string> AdErrors(const engine::testing::ConsoleCapture& console) {
    std::vector<std::string> errors;
    for (const auto& line : console.Lines()) {
        if (line.kind == engine::LogKind::Error) {
            errors.push_back(line.text);
        }
    }
    return errors;
}

TEST(ScoutDroneHud, ARewardedAdThenLaunchAfterLaunchAsksForInterstitialsOnlyWhenDueAndLogsNoError) {
    HudRig h;
    h.rig.social.mayOpen = false;
    // The capture covers the rewarded ad and all the launches that follow, so an ad asked for too
    // early anywhere on the way is found at the end.
    engine::testing::ConsoleCapture console;
    ASSERT_TRUE(h.Click("FullInterface/Interface/Buttons/ExtraDrone"));
    ASSERT_EQ(h.rig.Ads().ShowingFormat(), engine::sdk::AdFormat::Rewarded);
    // The extra drone raises 5 to 6. Five launches then leave one, so the mission does not fail in
    // the middle of the loop.
    ASSERT_TRUE(h.rig.StepUntil([&] { return h.scout->DronesCount() == 6; }));
    ASSERT_TRUE(h.rig.Ads().CloseFullScreenAd());

    int interstitials = 0;
    for (int launch = 0; launch < 5; ++launch) {  // six drones: the mission goes on
        SCOPED_TRACE("launch " + std::to_string(launch + 1));
        h.LaunchAndLose(EnemyId::None);
        // Looked at right after the launch. An interstitial on screen is counted and closed first,
        // so that the zoom-out can go on.
        if (h.rig.Ads().ShowingFormat() == engine::sdk::AdFormat::Interstitial) {
            ++interstitials;
            ASSERT_TRUE(h.rig.StepUntil([&] { return h.rig.Ads().CloseFullScreenAd(); }));
        }
        h.ZoomOut();
    }
    // Compared with an empty list instead of a count, so a failure prints the lines themselves.
    EXPECT_EQ(AdErrors(console), std::vector<std::string>{})
        << "no interstitial is asked for within the network's interval";
    EXPECT_GE(interstitials, 1) << "the second launch shows one";
    EXPECT_LT(interstitials, 4) << "later launches within the interval show none";
}

TEST(ScoutDroneHud, ABannerStillLoadingAtTheMissionsStartShowsOnceLoadedWithoutAnError) {
    // The bare rig and not HudRig, whose constructor waits until every ad has loaded and would
    // hide the case tested here.
    testing::ScoutMissionRig rig;
    engine::testing::ConsoleCapture console;
    rig.Start(GameDifficultyId::Normal, {EnemyId::Truck});
    const auto& banner = rig.Ads().GetBannerView(engine::sdk::AdSize::Banner);
    // Holds the test to its premise: with a banner already loaded, nothing below would show that
    // the HUD waits for it.
    ASSERT_FALSE(rig.cas.BannerAdIsReady()) << "the HUD asked before the banner loaded";
    ASSERT_TRUE(rig.StepUntil([&] { return rig.cas.BannerAdIsReady(); }));
    // The banner is shown in answer to the loading, so the HUD gets one frame to react.
    rig.Frames(1);
    EXPECT_TRUE(banner.IsActive()) << "shown as soon as it loaded";
    ASSERT_NE(banner.Creative(), nullptr);
    EXPECT_EQ(AdErrors(console), std::vector<std::string>{}) << "no 'Banner Ad are not ready'";
}

}  // namespace
}  // namespace game
