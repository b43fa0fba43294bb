// Whole missions played in-process from Bootstrap on the real Assets folder, the way a player
// plays them: through the menu and the difficulty window, the scout HUD's buttons and the
// strike HUD's on-screen sticks, the result windows and the house ads' own page.

#include <gtest/gtest.h>

#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/LodGroup.h"
#include "engine/render/Outline.h"
#include "game/core/IDroneSetupService.h"
#include "game/enemies/VehicleDestroyed.h"
#include "tests/e2e/support/MissionScenario.h"

namespace game::e2e {
namespace {

TEST_F(MissionScenario, EveryEnemyRammedAccomplishesTheMissionAndTheRunIsRecorded) {
    const int startDrones = StartDrones();
    // The scout HUD counts the spare drones and one per enemy, and lists each kind once.
    EXPECT_EQ(HudLabel(kArsenal), ArsenalText(startDrones));
    const auto objective = SplitLines(_game.VisibleLabel(_pilot.Hud(kObjective)));
    ASSERT_EQ(objective.size(), 1 + _enemies.PerKind().size()) << HudLabel(kObjective);
    EXPECT_EQ(objective.front(), _english("MissionObjective") + " ");
    for (const auto& [kind, count] : _enemies.PerKind()) {
        EXPECT_EQ(ObjectiveLine(kind), CountLine(kind, 0));
    }
    EXPECT_FALSE(_game.Shown(_pilot.Hud(kTargetHit)));

    // First drone: rammed into the truck nearest to the launch point.
    EnemyBase* truck = NextTarget("Truck");
    ASSERT_NE(truck, nullptr);
    const auto* outline = truck->GetComponent<engine::Outline>();
    ASSERT_NE(outline, nullptr);
    EXPECT_FALSE(outline->IsEnabled()) << "no outline before a drone flies";
    const auto* agent = truck->GetComponent<engine::NavMeshAgent>();
    const auto* explosion = _scout->GetComponent<engine::AudioSource>();
    ASSERT_NE(agent, nullptr);
    ASSERT_NE(explosion, nullptr);
    EXPECT_FALSE(explosion->IsPlaying());
    int outlinedFrames = 0;
    glm::vec3 truckVelocity(0.0f);
    _pilot.SetAimHeight(1.5f);
    const Flight first = _pilot.LaunchAndFly([&] {
        outlinedFrames += outline->IsEnabled() ? 1 : 0;
        truckVelocity = agent->GetVelocity();
        return truck->GetTransform().GetPosition();
    });
    ASSERT_TRUE(first.launched);
    // Well within the Easy outline range all the way: outlined from the first check on (the
    // range is checked twice a second, and a frame passes before the first physics step).
    EXPECT_GE(outlinedFrames, first.frames - static_cast<int>(0.5f / PlayedGame::kFrame) - 2);
    EXPECT_GT(first.frames, 30) << "too short a flight to tell";
    EXPECT_FALSE(outline->IsEnabled()) << "the outline goes with the drone";
    ASSERT_TRUE(first.ended) << "the drone still flies at " << first.lastSeen.x << ", "
                             << first.lastSeen.y << ", " << first.lastSeen.z;
    // The flight is seen through the strike HUD alone; the first launch shows no ad.
    EXPECT_EQ(first.strikeHudFrames, first.frames);
    EXPECT_EQ(first.scoutHudFrames, 0);
    EXPECT_EQ(AdsSeen("interstitial"), 0);
    EXPECT_TRUE(truck->IsDestroyed()) << "the drone ended at " << first.lastSeen.x << ", "
                                      << first.lastSeen.y << ", " << first.lastSeen.z;
    EXPECT_EQ(BrokenEnemies(), 1);
    const auto* wreck = truck->GetComponentInChildren<VehicleDestroyed>(true);
    const auto* intact = truck->GetComponentInChildren<engine::LodGroup>(true);
    ASSERT_NE(wreck, nullptr);
    ASSERT_NE(intact, nullptr);
    EXPECT_TRUE(wreck->GetGameObject().ActiveInHierarchy()) << "the wreck is shown";
    EXPECT_FALSE(intact->GetGameObject().ActiveInHierarchy()) << "the intact truck is hidden";
    // The wreck rolls on as the truck drove.
    const auto* wreckBody = wreck->GetComponent<engine::Rigidbody>();
    ASSERT_NE(wreckBody, nullptr);
    const auto flat = [](glm::vec3 v) { return glm::vec2(v.x, v.z); };
    ASSERT_GT(glm::length(flat(truckVelocity)), 0.5f) << "the truck was not driving";
    EXPECT_LT(glm::distance(flat(wreckBody->GetVelocity()), flat(truckVelocity)), 0.35f);
    // The bang is on its way to the scout's ears at the speed of sound.
    ASSERT_NE(_scout->GetCamera(), nullptr);
    const float far = glm::distance(_scout->GetCamera()->GetTransform().GetPosition(),
                                    first.lastSeen);
    EXPECT_FALSE(explosion->IsPlaying()) << "not heard yet, " << far << " m away";
    EXPECT_NEAR(_scout->ThudDelay(), far / 343.0f, 3.0f * PlayedGame::kFrame);
    EXPECT_TRUE(_game.Shown(_pilot.Hud(kTargetHit))) << "the scout HUD marks the hit";
    EXPECT_EQ(ObjectiveLine("Truck"), CountLine("Truck", 1));
    EXPECT_EQ(HudLabel(kArsenal), ArsenalText(startDrones - 1));
    EXPECT_FALSE(_game.Shown(PlayedGame::kStrikeHud)) << "the strike HUD closes with its drone";
    EXPECT_TRUE(_game.Shown(PlayedGame::kScoutHud)) << "the scout HUD is back";
    // The scout camera looks at where the drone ended, zoomed in, and zooms out from there.
    const engine::Camera* camera = _scout->GetCamera();
    ASSERT_NE(camera, nullptr);
    const glm::vec3 eye = camera->GetTransform().GetPosition();
    EXPECT_GT(glm::dot(camera->GetTransform().Forward(), glm::normalize(first.lastSeen - eye)),
              0.999f);
    EXPECT_LT(camera->fieldOfView, _settings.value("MaxFov", 0.0f));

    // Drone after drone at whatever is left.
    int flown = 1;
    while (EnemyBase* target = NextTarget()) {
        ASSERT_TRUE(WaitForLaunch()) << "no Launch button after drone " << flown;
        EXPECT_TRUE(_pilot.BannerShowing()) << "the scout HUD shows the banner";
        ASSERT_EQ(_scout->GetMissionStatus(), MissionStatus::Active);
        ASSERT_LT(flown, startDrones) << "drones ran out with enemies left";
        const std::string kind = KindName(*target);
        const Flight flight = FlyAt(*target);
        ++flown;
        ASSERT_TRUE(flight.ended) << "drone " << flown << " still flies";
        EXPECT_EQ(flight.bannerFrames, 0) << "no banner over the strike HUD";
        EXPECT_TRUE(target->IsDestroyed())
            << "drone " << flown << " at a " << kind << " ended at " << flight.lastSeen.x << ", "
            << flight.lastSeen.y << ", " << flight.lastSeen.z;
        if (flown == 2) {
            EXPECT_EQ(AdsSeen("interstitial"), 1) << "a later launch shows an interstitial";
        }
    }
    EXPECT_EQ(_scout->GetMissionStatus(), MissionStatus::Accomplished);
    EXPECT_EQ(HudLabel(kArsenal), ArsenalText(startDrones - flown));
    // The first hit asks for a rating once; the offer is remembered, so no later hit asks.
    EXPECT_EQ(_pilot.RatingRequests(), 1);
    const std::string doneColour = DoneColourHex();
    for (const auto& [kind, count] : _enemies.PerKind()) {
        EXPECT_EQ(ObjectiveLine(kind), CountLine(kind, count));
        const std::string done =
            "<color=#" + doneColour + "><s>" + CountLine(kind, count) + "</s></color>";
        EXPECT_NE(HudLabel(kObjective).find(done), std::string::npos)
            << "a finished kind is struck through in the done colour: " << HudLabel(kObjective);
    }

    // The accomplished window replaces the HUD's controls and leads back to the menu.
    ASSERT_TRUE(_game.StepUntil([&] { return _game.Shown(kAccomplished); }, 30))
        << "no accomplished window";
    EXPECT_FALSE(_game.Shown(_pilot.Hud("FullInterface")));
    EXPECT_FALSE(_game.Shown(kFailed));
    const int bannersInMission = AdsSeen("banner");
    ASSERT_TRUE(_game.ClickAndStep(std::string(kAccomplished) + "/Panel/EndMission"));
    ASSERT_TRUE(_game.StepUntil([&] { return _game.SceneIs("Menu") && !_game.CurtainUp(); }));
    ASSERT_TRUE(_pilot.CloseAdWhenAllowed());
    EXPECT_TRUE(_game.Shown(PlayedGame::kMenu)) << "the menu is back";
    EXPECT_FALSE(_pilot.BannerShowing()) << "the banner goes with the mission";
    const double playedSeconds = engine::Time::GameTime() - _startedAt;

    // What the run left behind: the mission start, the ads seen and the progress record.
    const auto starts = _game.AnalyticsEvents("StartMissionData");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts.front().value("MissionName", ""), kMission);
    EXPECT_EQ(starts.front().value("GameDifficulty", ""), Difficulty());
    EXPECT_GT(bannersInMission, 0) << "the scout HUD shows the banner";
    EXPECT_GE(AdsSeen("interstitial"), 1);
    EXPECT_EQ(AdsSeen("rewarded"), 0);
    const auto progress = _game.PrefsJson("ProgressData");
    ASSERT_TRUE(progress.has_value()) << "no progress record saved";
    const auto playTime = progress->value("PlayTimeSec", -1L);
    EXPECT_GT(playTime, 0);
    EXPECT_LE(playTime, static_cast<long>(playedSeconds) + 1);
    const auto* setup = _game.Get<IDroneSetupService>();
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(progress->value("DroneId", -1), static_cast<int>(setup->GetDroneId()));
    EXPECT_EQ(progress->value("AmmunitionId", -1), static_cast<int>(setup->GetAmmunitionId()));
}

TEST_F(MissionScenario, MissesUntilTheDronesRunOutFailAndOnlyAFullyWatchedAdBuysADrone) {
    const int startDrones = StartDrones();
    for (int flown = 0; flown < startDrones; ++flown) {
        ASSERT_TRUE(WaitForLaunch()) << "no Launch button after drone " << flown;
        ASSERT_EQ(_scout->GetMissionStatus(), MissionStatus::Active) << "after drone " << flown;
        const Flight flight = FlyIntoTheGround();
        ASSERT_TRUE(flight.ended) << "drone " << flown + 1 << " still flies at "
                                  << flight.lastSeen.x << ", " << flight.lastSeen.y << ", "
                                  << flight.lastSeen.z;
        EXPECT_LT(flight.lastSeen.y, GroundAt(flight.lastSeen) + 1.0f)
            << "drone " << flown + 1 << " ended in the air";
        EXPECT_FALSE(_game.Shown(_pilot.Hud(kTargetHit))) << "a miss is no hit";
    }
    EXPECT_EQ(BrokenEnemies(), 0);
    EXPECT_EQ(_scout->GetMissionStatus(), MissionStatus::Failed);
    EXPECT_EQ(HudLabel(kArsenal), ArsenalText(0));
    EXPECT_EQ(_pilot.RatingRequests(), 0) << "misses never ask for a rating";

    // The failed window replaces the HUD's controls.
    const std::string addDrone = std::string(kFailed) + "/Panel/AddDrone";
    ASSERT_TRUE(_game.StepUntil([&] { return _game.Shown(kFailed); }, 30)) << "no failed window";
    EXPECT_FALSE(_game.Shown(_pilot.Hud("FullInterface")));
    EXPECT_FALSE(_game.Shown(kAccomplished));

    // A rewarded ad closed before it pays: the window comes back, no drone.
    ASSERT_TRUE(WatchRewardedAd(addDrone, 2.0));
    EXPECT_TRUE(_game.Shown(kFailed)) << "the window is back for another choice";
    EXPECT_EQ(_scout->GetMissionStatus(), MissionStatus::Failed);
    EXPECT_EQ(_scout->DronesCount(), 0);
    EXPECT_EQ(HudLabel(kArsenal), ArsenalText(0));

    // Watched to the end: one more drone, the window goes and the mission goes on.
    ASSERT_TRUE(WatchRewardedAd(addDrone, -1.0));
    EXPECT_EQ(_game.Ui().Find(kFailed), nullptr) << "the failed window is gone";
    EXPECT_EQ(_scout->GetMissionStatus(), MissionStatus::Active);
    EXPECT_EQ(HudLabel(kArsenal), ArsenalText(1));
    EXPECT_TRUE(_game.Shown(_pilot.Hud("FullInterface")));
    EXPECT_EQ(AdsSeen("rewarded"), 2) << "both rewarded ads were seen";

    // The bought drone flies and counts: it breaks a truck, and the drones are out again.
    ASSERT_TRUE(WaitForLaunch());
    EnemyBase* target = NextTarget("Truck");
    ASSERT_NE(target, nullptr);
    const Flight last = FlyAt(*target);
    ASSERT_TRUE(last.ended);
    EXPECT_TRUE(target->IsDestroyed());
    EXPECT_EQ(ObjectiveLine("Truck"), CountLine("Truck", 1));
    EXPECT_EQ(_scout->GetMissionStatus(), MissionStatus::Failed);
    ASSERT_TRUE(_game.StepUntil([&] { return _game.Shown(kFailed); }, 30));

    // Giving up leads back to the menu.
    ASSERT_TRUE(_game.ClickAndStep(std::string(kFailed) + "/Panel/EndMission"));
    ASSERT_TRUE(_pilot.CloseAdWhenAllowed());
    EXPECT_TRUE(_game.StepUntil([&] { return _game.SceneIs("Menu") && !_game.CurtainUp(); }));
    EXPECT_TRUE(_game.Shown(PlayedGame::kMenu));
}

TEST_F(MissionScenario, TheScoutHudsRewardedAdAddsADroneToARunningMission) {
    const int startDrones = StartDrones();
    const std::string extraDrone = _pilot.Hud("FullInterface/Interface/Buttons/ExtraDrone");
    ASSERT_TRUE(WatchRewardedAd(extraDrone, 2.0));
    EXPECT_EQ(_scout->DronesCount(), startDrones) << "an ad closed early pays nothing";
    ASSERT_TRUE(WatchRewardedAd(extraDrone, -1.0));
    EXPECT_EQ(_scout->DronesCount(), startDrones + 1);
    EXPECT_EQ(HudLabel(kArsenal), ArsenalText(startDrones + 1));
    EXPECT_EQ(_scout->GetMissionStatus(), MissionStatus::Active);
    EXPECT_TRUE(_pilot.LaunchOffered());

    // Ending a mission in which no drone flew shows no interstitial.
    ASSERT_TRUE(_game.ClickAndStep(_pilot.Hud("FullInterface/Interface/Buttons/EndMission")));
    EXPECT_FALSE(_pilot.AdShowing());
    EXPECT_TRUE(_game.StepUntil([&] { return _game.SceneIs("Menu") && !_game.CurtainUp(); }));
    EXPECT_FALSE(_pilot.AdShowing());
    EXPECT_EQ(AdsSeen("interstitial"), 0);
}

}  // namespace
}  // namespace game::e2e
