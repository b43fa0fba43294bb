// Strike drones lost without a hit, each in its own way: into the ground, out of the signal's
// range, hovering until the battery is flat, and into the wreck of a vehicle already broken.
// Each ends, costs one drone and hits nothing, and the scout view comes back to rest.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Transform.h"
#include "game/enemies/VehicleDestroyed.h"
#include "tests/e2e/support/MissionScenario.h"

namespace game::e2e {
namespace {

// Ways to lose a strike drone without hitting anything.
enum class Miss { IntoTheGround, OutOfRange, FlatBattery, IntoAWreck };

// One way to lose a drone and the difficulty to play it on. The name becomes part of the test's
// name, so it must be unique and hold only characters googletest accepts there.
struct LossCase {
    const char* name;
    const char* difficulty;
    Miss miss;
};

// Googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// LossCase; failures then show text instead of raw bytes.
void PrintTo(const LossCase& loss, std::ostream* out) {
    *out << loss.name << " on " << loss.difficulty;
}

// Adds the parameter to the mission fixture, which takes its difficulty from the case through this
// override.
class MissionDroneLoss : public MissionScenario, public ::testing::WithParamInterface<LossCase> {
protected:
    std::string Difficulty() const override { return GetParam().difficulty; }
};

TEST_P(MissionDroneLoss, EndsTheDroneAndCountsItWithoutAHit) {
    // The setting is in minutes: 3 gives 180 seconds. A missing key falls back to 0 and stops at
    // the assertions below, rather than making the later limits meaningless.
    const double batterySeconds = _difficulty.value("BatteryChargeMin", 0) * 60.0;
    const float destroyDistance = _settings.value("DestroyDistance", 0.0f);
    ASSERT_GT(batterySeconds, 0.0);
    ASSERT_GT(destroyDistance, 0.0f);

    // A wreck to ram first: the truck nearest to the launch point, broken by a first drone.
    EnemyBase* broken = nullptr;
    if (GetParam().miss == Miss::IntoAWreck) {
        broken = NextTarget("Truck");
        ASSERT_NE(broken, nullptr);
        ASSERT_TRUE(FlyAt(*broken).ended);
        ASSERT_TRUE(broken->IsDestroyed());
        ASSERT_TRUE(WaitForLaunch());
    }
    // Taken after the wreck has been made, so the first drone and its truck are already in the
    // baseline. If that drone brought the count from 5 to 4, the test expects 3 at the end.
    const int dronesBefore = _scout->DronesCount();
    const int brokenBefore = BrokenEnemies();
    const std::string truckLine = ObjectiveLine("Truck");

    Flight flight;
    switch (GetParam().miss) {
        case Miss::IntoTheGround:
            flight = FlyIntoTheGround();
            break;
        case Miss::OutOfRange: {
            // Straight on and up, over the battlefield's hills and beyond.
            const glm::vec3 far(_launchPoint.x, 60.0f, _launchPoint.z + 3.0f * destroyDistance);
            _pilot.SetAimHeight(0.0f);
            // The target lies three destroy distances ahead, so the drone passes the limit long
            // before it could arrive: with a distance of 100 it is sent 300 away. The flight is
            // given at most 120 seconds of game time, converted to frames.
            flight = _pilot.LaunchAndFly([far] { return far; },
                                         static_cast<int>(120.0 / PlayedGame::kFrame));
            break;
        }
        // The limit is the battery time plus 30 seconds, which leaves room for the fall after the
        // charge is gone; a battery of 180 seconds gives 210.
        case Miss::FlatBattery:
            // Thumbs on the sticks, nothing pushed: the drone hovers until the battery is flat.
            flight = _pilot.LaunchAndSteer(
                [](const engine::Transform&) { return StickValues{}; },
                static_cast<int>((batterySeconds + 30.0) / PlayedGame::kFrame));
            break;
        case Miss::IntoAWreck: {
            const auto* wreck = broken->GetComponentInChildren<VehicleDestroyed>(true);
            ASSERT_NE(wreck, nullptr);
            _pilot.SetAimHeight(1.0f);
            // The position is read anew at each call, so the aim follows the wreck if it moves.
            flight = _pilot.LaunchAndFly([wreck] { return wreck->GetTransform().GetPosition(); });
            break;
        }
    }
    // Separates a drone that never left from one that outlasted its frame limit.
    ASSERT_TRUE(flight.launched);
    ASSERT_TRUE(flight.ended) << "the drone still flies at " << flight.lastSeen.x << ", "
                              << flight.lastSeen.y << ", " << flight.lastSeen.z;
    const double flown = flight.frames * PlayedGame::kFrame;
    // The common checks further down would accept any loss without a hit, so each case first
    // proves that the drone ended in the way it was meant to.
    switch (GetParam().miss) {
        case Miss::IntoTheGround:
            EXPECT_LT(flight.lastSeen.y, GroundAt(flight.lastSeen) + 1.0f);
            break;
        case Miss::OutOfRange:
            // The distance is measured from the world's origin, not from the launch point, with 10
            // units of tolerance.
            EXPECT_GT(glm::length(flight.lastSeen), destroyDistance - 10.0f);
            EXPECT_GT(flight.lastSeen.y, GroundAt(flight.lastSeen) + 5.0f)
                << "it ended in the air, not on the ground";
            break;
        case Miss::FlatBattery:
            EXPECT_GE(flown, batterySeconds) << "it came down before its battery was flat";
            EXPECT_LT(flight.lastSeen.y, GroundAt(flight.lastSeen) + 1.0f)
                << "a flat drone falls to the ground";
            // The allowance includes the launch height because the drone drops from its hover:
            // launched at a height of 12, it may end up to 15 away.
            EXPECT_LT(glm::distance(flight.lastSeen, _launchPoint), 3.0f + _launchPoint.y)
                << "it hovered where it was launched";
            break;
        case Miss::IntoAWreck: {
            // Looked up again because the pointer used for the flight is local to its own case.
            const glm::vec3 wreckAt = broken->GetComponentInChildren<VehicleDestroyed>(true)
                                          ->GetTransform()
                                          .GetPosition();
            EXPECT_LT(glm::distance(flight.lastSeen, wreckAt), 6.0f) << "it ended at the wreck";
            EXPECT_GT(flight.lastSeen.y, GroundAt(flight.lastSeen) + 0.5f)
                << "on the wreck, not on the ground beside it";
            break;
        }
    }
    // From here on the checks are the same for all four ways: one drone fewer, and nothing else in
    // the mission changed.
    EXPECT_EQ(BrokenEnemies(), brokenBefore);
    EXPECT_EQ(ObjectiveLine("Truck"), truckLine) << "the count of trucks stays";
    EXPECT_EQ(_scout->DronesCount(), dronesBefore - 1);
    EXPECT_EQ(HudLabel(kArsenal), ArsenalText(dronesBefore - 1));
    EXPECT_EQ(_scout->GetMissionStatus(), MissionStatus::Active);
    EXPECT_FALSE(_game.Shown(_pilot.Hud(kTargetHit)));
    // The wait comes before the look at the view, which is checked only once the next launch is on
    // offer.
    EXPECT_TRUE(WaitForLaunch()) << "the scout HUD offers the next launch";
    EXPECT_TRUE(ScoutViewAtRest()) << "however far away the drone ended";
}

// The last argument names each instance after its case, so a failure reads FlatBattery rather than
// an index.
INSTANTIATE_TEST_SUITE_P(MissionMisses, MissionDroneLoss,
                         ::testing::Values(LossCase{"IntoTheGround", "Easy", Miss::IntoTheGround},
                                           LossCase{"OutOfRange", "Easy", Miss::OutOfRange},
                                           LossCase{"FlatBattery", "Hard", Miss::FlatBattery},
                                           LossCase{"IntoAWreck", "Easy", Miss::IntoAWreck}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::e2e
