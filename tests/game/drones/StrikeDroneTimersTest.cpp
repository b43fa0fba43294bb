// The strike drone's read-outs and timers on the authored template and real physics: battery,
// land-now, signal distance and obstacle interference.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "tests/game/drones/StrikeDroneRig.h"

namespace game::testing {
namespace {

struct BatteryEvent {
    DroneErrorType kind;
    float charge;
};

// One minute is 60 units of charge, one spent per tick, so tick i reports (59 - i) / 60 until tick
// 59 reports 0. The kind follows the charge a tick starts with, not the one it reports: tick 15
// starts at 45 and is still None, while tick 16 starts at 44 and is LowBattery.
TEST(StrikeDroneBattery, OneMinuteCountsDownReportsLowAndDischargedOnceThenFalls) {
    StrikeDroneRig rig;
    // Set before the launch, so the drone starts with the one-minute battery.
    rig.Difficulty().SetBatteryChargeMin(1);
    rig.Ground(0.0f);
    StrikeDrone* drone = rig.Launch({0.0f, 150.0f, 0.0f});
    ASSERT_NE(drone, nullptr);
    std::vector<BatteryEvent> events;
    // Subscribed after Launch, yet index 0 is the launch tick, because that tick is raised in the
    // steps that follow and not inside Launch.
    auto sub = drone->OnBatteryUpdate().Subscribe([&](DroneErrorType kind, float charge) {
        events.push_back({kind, charge});
    });

    // The discharge comes about 60 s in. The remaining time of about 3 s would expose a surplus
    // event and lets the fall build up speed.
    rig.Seconds(63.0);

    // Index = tick number from launch (one per second).
    struct Row {
        std::size_t index;
        DroneErrorType kind;
        float charge;
    };
    const Row rows[] = {
        {0, DroneErrorType::None, 59.0f / 60.0f},         // at launch
        {15, DroneErrorType::None, 44.0f / 60.0f},        // starts at 45: not yet low
        {16, DroneErrorType::LowBattery, 43.0f / 60.0f},  // starts at 44
        {59, DroneErrorType::LowBattery, 0.0f},           // the charge reaches 0
        {60, DroneErrorType::BatteryDischarged, 0.0f},    // one second later
    };
    // An ASSERT, because the rows index up to 60 and a shorter list would be read out of range.
    ASSERT_EQ(events.size(), 61u) << "no events after the discharge";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.index);
        EXPECT_EQ(events[row.index].kind, row.kind);
        EXPECT_FLOAT_EQ(events[row.index].charge, row.charge);
    }
    EXPECT_FALSE(drone->HasMovement());
    const auto* body = drone->GetComponent<engine::Rigidbody>();
    // Without drag nothing slows the fall, which the velocity check below relies on.
    EXPECT_FLOAT_EQ(body->GetLinearDrag(), 0.0f);
    EXPECT_LT(body->GetVelocity().y, -10.0f) << "falls freely after two seconds";
}

// The event marks a change of state, so each row depends on where the previous one left the drone,
// and the rows can't be reordered. Going from -0.95 to -0.5 stays below the trigger and raises
// nothing, while the move to 2.0 raises None once.
TEST(StrikeDroneLandNow, RaisesOnEachCrossingOfTheTriggerOnly) {
    StrikeDroneRig rig;
    rig.Ground(0.0f);
    const float trigger = static_cast<float>(rig.Settings().LandNowTrigger);
    // Starts just above the trigger, so the drone begins in the state in which no landing is asked
    // for.
    StrikeDrone* drone = rig.Launch({0.0f, trigger + 0.05f, 0.0f});
    ASSERT_NE(drone, nullptr);
    std::vector<DroneErrorType> raised;
    auto sub =
        drone->OnLandUpdate().Subscribe([&](DroneErrorType kind) { raised.push_back(kind); });
    auto* body = drone->GetComponent<engine::Rigidbody>();

    struct Row {
        float height;  // above the trigger
        std::vector<DroneErrorType> expected;
    };
    // Altitude is in whole metres, cut off and not rounded: 0.05 above the trigger reads as the
    // trigger itself, 0.95 below it reads as one less.
    const Row rows[] = {
        {0.05f, {}},                          // exactly at the trigger
        {-0.95f, {DroneErrorType::LandNow}},  // one metre less
        {-0.5f, {}},                          // still below
        {2.0f, {DroneErrorType::None}},       // back up
        {5.0f, {}},                           // unchanged
        {-5.0f, {DroneErrorType::LandNow}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.height);
        // Emptied for each row, so the comparison covers only what this move raised.
        raised.clear();
        body->SetPosition({0.0f, trigger + row.height, 0.0f});
        // Removes the speed left over from the previous row, so the body starts each height at
        // rest.
        body->SetVelocity({0.0f, 0.0f, 0.0f});
        rig.Steps(3);
        EXPECT_EQ(raised, row.expected);
        EXPECT_EQ(drone->Altitude(), static_cast<int>(trigger + row.height));
    }
}

// The position also sets the signal distance, which is measured from the scene's origin, so a case
// needs no separate distance.
struct SignalCase {
    const char* name;
    glm::vec3 position;
    std::vector<glm::vec3> obstacles;  // relative to the drone
    DroneErrorType kind;
    float strength;
    bool explodes;
};

class StrikeDroneSignal : public ::testing::TestWithParam<SignalCase> {};

// The first distance check falls in the first step after the launch, so a single step is enough to
// see its kind and strength. Only a case that survives goes on to check the interval between
// ticks.
TEST_P(StrikeDroneSignal, FirstTickReportsKindAndStrength) {
    const SignalCase& c = GetParam();
    StrikeDroneRig rig;
    // The ground follows the case's height at 50 m below, far outside the 10 m at which an
    // obstacle stops counting.
    rig.Ground(c.position.y - 50.0f);
    for (const glm::vec3& offset : c.obstacles) {
        rig.Obstacle(c.position + offset);
    }
    StrikeDrone* drone = rig.Launch(c.position);
    ASSERT_NE(drone, nullptr);
    std::vector<std::pair<DroneErrorType, float>> events;
    auto sub = drone->OnInterferenceUpdate().Subscribe(
        [&](DroneErrorType kind, float strength) { events.emplace_back(kind, strength); });

    rig.Steps(1);

    // Stops here on a wrong count, since the next lines read the first event.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].first, c.kind);
    EXPECT_NEAR(events[0].second, c.strength, 1e-4f);
    EXPECT_EQ(rig.Spawner().ends.size(), c.explodes ? 1u : 0u);
    if (!c.explodes) {
        rig.Steps(12);  // 0.24 s more: no second tick yet
        EXPECT_EQ(events.size(), 1u);
        // This is the 13th step after the first tick, 0.26 s later, and so the first one past the
        // 0.25 s interval.
        rig.Steps(1);
        EXPECT_EQ(events.size(), 2u) << "every 0.25 s";
    }
}

// Signal loss grows from 350 m to 400 m, so 375 gives (375 - 350) / 50 = 0.5, and at 400 the drone
// explodes. Obstacle strength falls to zero at 10 m: 2.5 m gives 1 - 2.5 / 10 = 0.75, and of two
// obstacles the one at 4 m decides with 0.6. From 350 m on, the distance decides alone. Case names
// become test names, which can't hold a dot, hence the underscore in 2_5.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, StrikeDroneSignal,
    ::testing::Values(
        SignalCase{"JustUnderWarning", {349.9f, 0, 0}, {}, DroneErrorType::None, 0.0f, false},
        SignalCase{"AtWarning", {350, 0, 0}, {}, DroneErrorType::NoSignal, 0.0f, false},
        SignalCase{"Halfway", {0, 0, 375}, {}, DroneErrorType::NoSignal, 0.5f, false},
        SignalCase{"AtDestroy", {400, 0, 0}, {}, DroneErrorType::None, 0.0f, true},
        SignalCase{"ObstacleAt2_5",
                   {0, 20, 0},
                   {{2.5f, 0, 0}},
                   DroneErrorType::Interference,
                   0.75f,
                   false},
        SignalCase{"ObstacleAt10", {0, 20, 0}, {{10.0f, 0, 0}}, DroneErrorType::None, 0.0f, false},
        SignalCase{"NearerOfTwoCounts",
                   {0, 20, 0},
                   {{0, 0, 8.0f}, {-4.0f, 0, 0}},
                   DroneErrorType::Interference,
                   0.6f,
                   false},
        SignalCase{"BeyondWarningIgnoresObstacles",
                   {350, 0, 0},
                   {{2.5f, 0, 0}},
                   DroneErrorType::NoSignal,
                   0.0f,
                   false}),
    [](const ::testing::TestParamInfo<SignalCase>& info) { return info.param.name; });

TEST(StrikeDroneReadOuts, SpeedInKphAndAltitudeKeptWithoutGround) {
    StrikeDroneRig rig;
    rig.Ground(0.0f);
    StrikeDrone* drone = rig.Launch({0.0f, 30.0f, 0.0f});
    ASSERT_NE(drone, nullptr);
    // Gives the drone a reading over the ground first, so there is an altitude to keep later.
    rig.Steps(2);
    EXPECT_EQ(drone->Altitude(), 30);
    EXPECT_EQ(drone->Speed(), 0);
    auto* body = drone->GetComponent<engine::Rigidbody>();
    // The ground box reaches 2000 m from the origin on each side, so nothing lies below x = 3000.
    body->SetPosition({3000.0f, 30.0f, 0.0f});  // off the ground's edge: 1 km too far anyway
    body->SetVelocity({10.0f, 0.0f, 0.0f});
    // Beyond the destroy distance, but the next distance tick is not due yet.
    rig.Steps(1);
    // 10 m/s times 3.6 is 36 km/h.
    EXPECT_EQ(drone->Speed(), 36);
    EXPECT_EQ(drone->Altitude(), 30) << "kept while no ground is below";
}

// Each mode gets a fresh rig, so no battery timer or setting carries over from the mode before.
TEST(StrikeDroneFlightMode, EveryModeWithAModelFliesAndOnlyAFlyingDroneReportsItsBattery) {
    struct Row {
        MovementId mode;
        bool flies;
    };
    for (const Row row :
         {Row{MovementId::Casual, true}, Row{MovementId::Acro, true}, Row{MovementId::Angle, true},
          Row{MovementId::Horizon, true}, Row{MovementId::None, false}}) {
        SCOPED_TRACE(static_cast<int>(row.mode));
        StrikeDroneRig rig;
        rig.Ground(0.0f);
        IDroneSetupService& setup = rig.Setup();
        // Written before the launch so the new drone takes the mode. The three sensitivities are
        // read back and passed in again, which leaves them as they were.
        setup.SetMovementSettings(row.mode, SetupBool::Off, setup.YawSensitivity(),
                                  setup.PitchSensitivity(), setup.RollSensitivity());
        StrikeDrone* drone = rig.Launch({0.0f, 50.0f, 0.0f});
        ASSERT_NE(drone, nullptr);
        int batteryEvents = 0;
        auto sub =
            drone->OnBatteryUpdate().Subscribe([&](DroneErrorType, float) { ++batteryEvents; });
        rig.Seconds(2.1);
        EXPECT_EQ(drone->HasMovement(), row.flies);
        // Ticks at about 0, 1 and 2 s make three; the extra 0.1 s keeps the third clear of the end
        // of the run. Without a flight model the timer reports nothing.
        EXPECT_EQ(batteryEvents, row.flies ? 3 : 0);
    }
}

}  // namespace
}  // namespace game::testing
