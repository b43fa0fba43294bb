// The scout drone's mission count (enemies, drones, hits, status, objective text) and its orbit.

#include "game/drones/ScoutDrone.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "game/drones/ScoutDroneOrbit.h"
#include "tests/game/support/ScoutMissionRig.h"

namespace game {
namespace {

// Drives a real scout drone through a mission rig and checks what it publishes, what its getters
// return, when it plays the explosion and where its camera flies. Enemies join through Start or
// AddEnemyToMission, strike drones are lost through the rig's spawner, and each such change
// reaches the recorder below as one update. A recorder hears only what happens after it
// subscribes, so tests create it after Start to leave the starting updates out of their counts.
// The sound and orbit tests advance time with Frames instead.
struct Update {
    int drones = -1;
    std::string info;
    bool hit = false;
    MissionStatus status = MissionStatus::Active;
};

// Every update the scout drone publishes, in order.
struct Updates {
    // The callback captures this, so a recorder must stay where it was built; copying or moving it
    // would leave the callback writing to the old object.
    explicit Updates(ScoutDrone& scout)
        : subscription(scout.OnMissionUpdate().Subscribe(
              [this](int drones, std::string_view info, bool hit, MissionStatus status) {
                  // The text arrives as a view, so it is copied into a string that stays valid
                  // after the callback returns.
                  all.push_back({drones, std::string(info), hit, status});
              })) {}
    // Needs at least one recorded update, as back() on an empty vector is undefined; tests whose
    // count is in doubt assert the size first.
    const Update& Last() const { return all.back(); }

    // Declared before the subscription, so the list exists before the first callback can arrive
    // and is destroyed after the subscription.
    std::vector<Update> all;
    engine::Subscription subscription;
};

constexpr glm::vec3 kSomewhere{10.0f, 0.0f, 20.0f};

TEST(ScoutDrone, EveryEnemyBringsOneDroneOnTopOfTheDifficultysSpareDrones) {
    testing::ScoutMissionRig rig;
    // Starting with no enemies leaves just the 2 spare drones, so the three trucks publish 3, 4
    // and 5 drones.
    ScoutDrone& scout = rig.Start(GameDifficultyId::Normal, {}, false);
    Updates updates(scout);
    for (int i = 0; i < 3; ++i) {
        scout.AddEnemyToMission(EnemyId::Truck);
    }
    ASSERT_EQ(updates.all.size(), 3u) << "one update per enemy that joins";
    EXPECT_EQ(updates.all[0].drones, 3) << "Normal has 2 spare drones, plus the first truck";
    EXPECT_EQ(updates.Last().drones, 5);
    EXPECT_EQ(updates.Last().info, "Truck: 0/3") << "one line for the one kind";
    EXPECT_FALSE(updates.Last().hit);
    EXPECT_EQ(updates.Last().status, MissionStatus::Active);
}

// Each row follows one sum: spare drones plus enemies minus losses. With two trucks on Hard and
// one loss that is 1 + 2 - 1 = 2. A finished mission wins over an empty drone count, so a last
// drone that hits the last enemy accomplishes the mission although no drones are left.
TEST(ScoutDrone, CountsLossesAndHitsIntoTheMissionStatus) {
    struct Case {
        const char* what;
        GameDifficultyId difficulty;  // Easy 3, Normal 2, Hard 1 spare drones
        std::vector<EnemyId> enemies;
        std::vector<EnemyId> losses;  // what each lost strike drone hit
        int drones;
        // Expected in the last update only; an earlier hit followed by a miss would give false
        // here.
        bool hit;
        MissionStatus status;
    };
    const Case cases[] = {
        {"a miss with enemies left",
         GameDifficultyId::Hard,
         {EnemyId::Truck},
         {EnemyId::None},
         1,
         false,
         MissionStatus::Active},
        {"a hit on a live enemy",
         GameDifficultyId::Hard,
         {EnemyId::Truck, EnemyId::Truck},
         {EnemyId::Truck},
         2,
         true,
         MissionStatus::Active},
        {"the last drone lost on a miss",
         GameDifficultyId::Hard,
         {EnemyId::Truck},
         {EnemyId::None, EnemyId::None},
         0,
         false,
         MissionStatus::Failed},
        {"the last enemy hit by the last drone",
         GameDifficultyId::Hard,
         {EnemyId::Truck},
         {EnemyId::None, EnemyId::Truck},
         0,
         true,
         MissionStatus::Accomplished},
        {"every enemy hit with drones to spare",
         GameDifficultyId::Easy,
         {EnemyId::Truck, EnemyId::MediumTank},
         {EnemyId::MediumTank, EnemyId::Truck},
         3,
         true,
         MissionStatus::Accomplished},
        {"a hit on a kind already destroyed keeps the counts",
         GameDifficultyId::Easy,
         {EnemyId::Truck, EnemyId::MediumTank},
         {EnemyId::Truck, EnemyId::Truck},
         3,
         true,
         MissionStatus::Active},
        {"a hit on a kind the mission lacks",
         GameDifficultyId::Easy,
         {EnemyId::Truck},
         {EnemyId::Buggy},
         3,
         true,
         MissionStatus::Active},
        {"no enemies: the first loss accomplishes, ahead of failing",
         GameDifficultyId::Hard,
         {},
         {EnemyId::None},
         0,
         false,
         MissionStatus::Accomplished},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::ScoutMissionRig rig;
        ScoutDrone& scout = rig.Start(c.difficulty, c.enemies, false);
        // Subscribed after the enemies have joined, so the list holds one entry per loss and
        // nothing from the start.
        Updates updates(scout);
        for (EnemyId hit : c.losses) {
            rig.spawner.DestroyStrikeDrone(kSomewhere, hit);
        }
        // An assertion that stops the test, because Last() below must not run on an empty list.
        ASSERT_EQ(updates.all.size(), c.losses.size()) << "one update per loss";
        EXPECT_EQ(updates.Last().drones, c.drones);
        EXPECT_EQ(updates.Last().hit, c.hit);
        EXPECT_EQ(updates.Last().status, c.status);
        // The getters must agree with the published values, so code that polls and code that
        // listens see the same mission.
        EXPECT_EQ(scout.DronesCount(), c.drones);
        EXPECT_EQ(scout.GetMissionStatus(), c.status);
    }
}

TEST(ScoutDrone, TheHitIsReportedOnceAndARewardedDroneReopensAFailedMission) {
    testing::ScoutMissionRig rig;
    // Hard gives 1 spare drone and the trucks add 2, so the three losses below use up all 3 with
    // one truck still standing.
    ScoutDrone& scout = rig.Start(GameDifficultyId::Hard, {EnemyId::Truck, EnemyId::Truck}, false);
    Updates updates(scout);
    rig.spawner.DestroyStrikeDrone(kSomewhere, EnemyId::Truck);
    EXPECT_TRUE(updates.Last().hit);
    rig.spawner.DestroyStrikeDrone(kSomewhere, EnemyId::None);
    EXPECT_FALSE(updates.Last().hit) << "the marker is for the update after the hit only";
    rig.spawner.DestroyStrikeDrone(kSomewhere, EnemyId::None);
    EXPECT_EQ(updates.Last().status, MissionStatus::Failed);
    EXPECT_EQ(updates.Last().drones, 0);

    // Failure is not final: one granted drone makes the count 1 again and the status returns to
    // Active, while the truck already hit stays counted.
    scout.AddDrone();
    EXPECT_EQ(updates.Last().drones, 1);
    EXPECT_EQ(updates.Last().status, MissionStatus::Active);
    EXPECT_EQ(updates.Last().info, "Truck: 1/2");
}

TEST(ScoutDrone, AHitNobodyHeardIsNotReportedLater) {
    testing::ScoutMissionRig rig;
    ScoutDrone& scout = rig.Start(GameDifficultyId::Easy, {EnemyId::Truck, EnemyId::Truck}, false);
    // The hit comes before anyone subscribes. Its marker has to be used up by that unheard update,
    // or the next one, caused by AddDrone, would claim a hit that did not just happen.
    rig.spawner.DestroyStrikeDrone(kSomewhere, EnemyId::Truck);
    Updates updates(scout);
    scout.AddDrone();
    ASSERT_EQ(updates.all.size(), 1u);
    EXPECT_FALSE(updates.Last().hit);
    EXPECT_EQ(updates.Last().drones, 5) << "3 spare + 2 trucks - 1 lost + 1 granted";
}

TEST(ScoutDrone, ObjectiveHasOneLinePerKindInJoiningOrderAndStrikesDoneKindsThrough) {
    testing::ScoutMissionRig rig;
    ScoutDrone& scout = rig.Start(GameDifficultyId::Easy,
                                  {EnemyId::Truck, EnemyId::MediumTank, EnemyId::Truck}, false);
    // The second truck joins after the tank but raises the total on the first line instead of
    // adding a third line.
    EXPECT_EQ(scout.MissionInfo(), "Truck: 0/2\nMedium tank: 0/1");
    rig.spawner.DestroyStrikeDrone(kSomewhere, EnemyId::Truck);
    rig.spawner.DestroyStrikeDrone(kSomewhere, EnemyId::MediumTank);
    // The template's done colour (0.36, 0.84, 0.42) rounds to 5C D6 6B.
    EXPECT_EQ(scout.MissionInfo(), "Truck: 1/2\n<color=#5CD66B><s>Medium tank: 1/1</s></color>");
    // The second truck completes its kind, so its line is struck through in place and the order of
    // lines stays as it was.
    rig.spawner.DestroyStrikeDrone(kSomewhere, EnemyId::Truck);
    EXPECT_EQ(scout.MissionInfo(),
              "<color=#5CD66B><s>Truck: 2/2</s></color>\n"
              "<color=#5CD66B><s>Medium tank: 1/1</s></color>");
    EXPECT_EQ(scout.GetMissionStatus(), MissionStatus::Accomplished);
}

// The thud waits for the distance from camera to explosion divided by 343 m/s, the speed of sound
// in air. The test steps to just before that moment and then just past it.
TEST(ScoutDrone, HearsEveryLossOnceTheSoundHasCrossedTheDistance) {
    testing::ScoutMissionRig rig;
    ScoutDrone& scout = rig.Start(GameDifficultyId::Easy, {EnemyId::Truck}, false);
    auto* explosion = scout.GetGameObject().GetComponent<engine::AudioSource>();
    ASSERT_NE(explosion, nullptr);
    ASSERT_NE(explosion->Clip(), nullptr) << "the template's explosion sound loads";
    EXPECT_FALSE(explosion->IsPlaying());
    rig.spawner.DestroyStrikeDrone(kSomewhere, EnemyId::None);
    const float delay =
        glm::distance(scout.GetCamera()->GetTransform().GetPosition(), kSomewhere) / 343.0f;
    ASSERT_GT(delay, 0.1f) << "the scout watches from afar";
    EXPECT_NEAR(scout.ThudDelay(), delay, 1e-3f);
    EXPECT_FALSE(explosion->IsPlaying()) << "the sound is still on its way";
    // Stops about 0.05 s early. From the orbit's start the distance is about 309 m and the delay
    // 0.90 s, which makes 85 frames of 0.01 s, or 0.85 s.
    rig.Frames(static_cast<int>((delay - 0.05f) / 0.01f), 0.01f);
    EXPECT_FALSE(explosion->IsPlaying());
    // Ten more frames add 0.1 s, enough to pass the arrival by about 0.05 s.
    rig.Frames(10, 0.01f);
    EXPECT_TRUE(explosion->IsPlaying()) << "heard once it has arrived";
}

TEST(ScoutDrone, TheCameraCirclesTheCentreAtTheStartHeightAndRemoteness) {
    testing::ScoutMissionRig rig;
    ScoutDrone& scout = rig.Start(GameDifficultyId::Easy, {}, false);
    engine::Camera* camera = scout.GetCamera();
    ASSERT_NE(camera, nullptr);
    const glm::vec3 start = camera->GetTransform().GetPosition();
    EXPECT_NEAR(start.y, 150.0f, 1e-3f);
    EXPECT_NEAR(glm::length(glm::vec2(start.x, start.z)), 250.0f, 1e-3f);
    EXPECT_NEAR(start.z, -250.0f, 1e-3f) << "behind the centre along the drone's z";

    // One degree per second; measured each game second for a quarter turn.
    float previous = std::atan2(start.x, start.z);
    // Each pass runs 10 frames of 0.1 s, one game second, so 90 passes cover 90 degrees. Checking
    // every second catches a drift in height or radius that the end point alone could hide.
    for (int second = 1; second <= 90; ++second) {
        rig.Frames(10, 0.1f);
        const glm::vec3 now = camera->GetTransform().GetPosition();
        ASSERT_NEAR(now.y, 150.0f, 1e-2f) << "second " << second;
        ASSERT_NEAR(glm::length(glm::vec2(now.x, now.z)), 250.0f, 1e-2f) << "second " << second;
        // Measured from +z towards +x, so the expected negative steps mean the angle shrinks as
        // the camera circles.
        const float angle = std::atan2(now.x, now.z);
        float step = glm::degrees(angle - previous);
        // Folds the difference into -180 to 180 degrees. The orbit starts at the seam of atan2,
        // where going from -180 to 179 reads as 359 and has to count as -1.
        step = std::remainder(step, 360.0f);
        ASSERT_NEAR(step, -1.0f, 0.05f) << "second " << second;
        previous = angle;
    }
}

TEST(ScoutDrone, ABattlefieldsOrbitMovesTheCircleAndTheHudRestsAtItsFieldOfView) {
    testing::ScoutMissionRig rig;
    // The marker exists and is filled in before Start, so its values are there when the scout
    // drone sets up its circle.
    engine::GameObject& marker = engine::GameObject::Create("ScoutDroneOrbit");
    auto& orbit = marker.AddComponent<ScoutDroneOrbit>();
    engine::JsonReadContext context;
    // Filled through the registered reader, so the test also covers the field names that JSON data
    // must use.
    engine::TypeRegistry::Find("ScoutDroneOrbit")
        ->read(orbit, nlohmann::json::parse(R"({"centre": [10, 4, -20], "height": 190,
                                         "remoteness": -330, "fieldOfView": 14})"),
               context);
    ScoutDrone& scout = rig.Start(GameDifficultyId::Easy);
    engine::Camera* camera = scout.GetCamera();
    ASSERT_NE(camera, nullptr);
    const glm::vec3 at = camera->GetTransform().GetPosition();
    // The height is relative to the centre: 4 + 190 = 194.
    EXPECT_NEAR(at.y, 194.0f, 1e-3f) << "its height over the centre";
    // The remoteness is negative, which puts the start on the -z side; the radius is its size,
    // 330.
    EXPECT_NEAR(glm::distance(glm::vec2(at.x, at.z), glm::vec2(10.0f, -20.0f)), 330.0f, 1e-2f)
        << "circling the centre at the orbit's radius";
    EXPECT_NEAR(camera->fieldOfView, 14.0f, 1e-4f) << "the HUD opens at the orbit's zoom";
}

}  // namespace
}  // namespace game
