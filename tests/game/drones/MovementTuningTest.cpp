// The shipped flight-mode catalogue flown with both strike drones' bodies: Casual reaches a
// useful cruise within a few seconds without passing its limit, Acro hovers near half throttle
// so a self-centring stick has room both ways.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "game/core/Constants.h"
#include "tests/game/drones/FlightRig.h"

namespace game {
namespace {

using testing::FlightRig;

constexpr int kStepsPerSecond = 50;
// Masses of the Kamikaze and Striker templates, both with a linear drag of 1.
constexpr float kMasses[] = {0.9f, 1.4f};

TEST(MovementTuning, CasualFullThrottleCruisesFastButWithinItsLimit) {
    for (const float mass : kMasses) {
        FlightRig rig;
        rig.Choose(MovementId::Casual);
        const testing::Drone drone = rig.Spawn();
        drone.body->SetMass(mass);
        const float limit = rig.StaticData().MaxSpeed / Constants::MpsToKph;
        rig.Sticks(1.0f, 0.0f, 0.0f, 0.0f);
        rig.Steps(2 * kStepsPerSecond);
        const float afterTwo = glm::length(drone.body->GetVelocity());
        rig.Steps(6 * kStepsPerSecond);
        const float cruise = glm::length(drone.body->GetVelocity());
        EXPECT_GT(afterTwo, 0.5f * cruise) << "mass " << mass << ": it gets going quickly";
        EXPECT_GT(cruise, 0.6f * limit) << "mass " << mass << ": cruise " << cruise * 3.6f
                                        << " km/h is too slow to catch a vehicle";
        EXPECT_LT(cruise, limit * 1.05f) << "mass " << mass << ": the limit holds";
        EXPECT_NEAR(drone.body->GetPosition().y, 20.0f, 0.5f) << "level flight keeps height";
    }
}

TEST(MovementTuning, AcroHoversNearHalfThrottleAndClimbsBriskly) {
    struct Case {
        float throttle;
        float minClimb;  // m/s after three seconds
        float maxClimb;
    };
    const Case cases[] = {
        {0.0f, -40.0f, -8.0f},  // falls
        {0.35f, -10.0f, -0.5f},
        {0.6f, 0.5f, 10.0f},
        {1.0f, 6.0f, 40.0f},
    };
    for (const float mass : kMasses) {
        for (const Case& c : cases) {
            FlightRig rig;
            rig.Choose(MovementId::Acro);
            const testing::Drone drone = rig.Spawn({.position = {0.0f, 200.0f, 0.0f}});
            drone.body->SetMass(mass);
            rig.Sticks(c.throttle, 0.0f, 0.0f, 0.0f);
            rig.Steps(3 * kStepsPerSecond);
            const float climb = drone.body->GetVelocity().y;
            EXPECT_GT(climb, c.minClimb) << "mass " << mass << ", throttle " << c.throttle;
            EXPECT_LT(climb, c.maxClimb) << "mass " << mass << ", throttle " << c.throttle;
        }
    }
}

}  // namespace
}  // namespace game
