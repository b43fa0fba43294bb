// The assisted flight mode on the real physics: height hold, self-levelling and the speed limit.

#include "game/drones/MovementCasual.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/MathUtil.h"
#include "game/core/Constants.h"
#include "tests/game/drones/FlightRig.h"

namespace game {
namespace {

using testing::DroneShape;
using testing::FlightRig;

// Angle in degrees between the body's up and the world's up.
float Tilt(const engine::Rigidbody& body) {
    // The y part of the rotated up vector is the cosine of the tilt, whatever the heading: 0.5
    // means 60 degrees. Rounding can push it slightly past 1, where acos returns NaN, hence the
    // clamp.
    const glm::vec3 up = body.GetRotation() * glm::vec3(0.0f, 1.0f, 0.0f);
    return glm::degrees(std::acos(std::clamp(up.y, -1.0f, 1.0f)));
}

TEST(MovementCasual, HoversInPlaceWithReleasedSticks) {
    FlightRig rig;
    rig.Choose(MovementId::Casual);
    const testing::Drone drone = rig.Spawn();
    const glm::vec3 start = drone.body->GetPosition();
    float worstHeight = 0.0f;
    for (int step = 0; step < 500; ++step) {
        rig.Steps(1);
        // Checked after every step, so a drone that sinks and climbs back before the end still
        // fails.
        worstHeight = std::max(worstHeight, std::abs(drone.body->GetPosition().y - start.y));
    }
    EXPECT_LT(worstHeight, 0.1f) << "ten seconds of hovering hold the height within 0.1 m";
    const glm::vec3 end = drone.body->GetPosition();
    EXPECT_LT(glm::length(glm::vec2(end.x - start.x, end.z - start.z)), 0.1f)
        << "and the drone does not wander off";
    EXPECT_LT(Tilt(*drone.body), 0.01f) << "it stays level";
}

TEST(MovementCasual, SelfLevellingHalvesATiltInAboutSevenTenthsOfASecond) {
    struct Case {
        const char* name;
        glm::vec3 euler;  // pitch, yaw, roll in degrees
    };
    const Case cases[] = {
        {"nose down", {20.0f, 0.0f, 0.0f}},
        {"rolled, heading east", {0.0f, 90.0f, 30.0f}},
        {"pitched and rolled, heading south-west", {-15.0f, 225.0f, 10.0f}},
    };
    for (const Case& c : cases) {
        FlightRig rig;
        rig.Choose(MovementId::Casual);
        const testing::Drone drone =
            rig.Spawn({.rotation = engine::QuatFromEuler(c.euler), .gravity = false});
        const float initial = Tilt(*drone.body);
        int steps = 0;
        // The cap of 200 steps, four seconds, ends the loop if the drone never levels; the upper
        // time limit below then fails.
        while (Tilt(*drone.body) > initial * 0.5f && steps < 200) {
            rig.Steps(1);
            ++steps;
        }
        // Losing 2 % per step leaves 0.98^n of the tilt, which drops below half at n = 35, or 0.7
        // s. The limits of 0.6 and 0.8 s allow 31 to 39 steps.
        const float seconds = static_cast<float>(steps) * engine::Time::kFixedDeltaTime;
        EXPECT_GT(seconds, 0.6f) << c.name;
        EXPECT_LT(seconds, 0.8f) << c.name << ": each 0.02 s step takes about 2 % of the tilt";
        const float heading = engine::EulerFromQuat(drone.body->GetRotation()).y;
        // The heading may come back in another range than the one it was given in: -135 and 225
        // differ by -360, which remainder turns into 0.
        EXPECT_NEAR(std::remainder(heading - c.euler.y, 360.0f), 0.0f, 0.5f)
            << c.name << ": levelling keeps the heading";
    }
}

TEST(MovementCasual, HeldRightStickStopsTheLevelling) {
    FlightRig rig;
    rig.Choose(MovementId::Casual);
    const testing::Drone drone =
        rig.Spawn({.rotation = engine::QuatFromEuler({0.0f, 0.0f, 20.0f}), .gravity = false});
    // The stick value is tiny on purpose: its own torque hardly turns the drone, so a tilt that
    // stays shows that levelling is off for any input that is not exactly zero.
    rig.Sticks(0.0f, 0.0f, 0.0f, 1e-3f);
    rig.Steps(35);
    EXPECT_GT(Tilt(*drone.body), 19.0f) << "a roll stick just off centre keeps the drone tilted";
    rig.Sticks(0.0f, 0.0f, 0.0f, 0.0f);
    // Thirty-five steps are about one halving time, so 20 degrees should come down to roughly 10;
    // the limit of 11 leaves some room.
    rig.Steps(35);
    EXPECT_LT(Tilt(*drone.body), 11.0f) << "released, it levels again";
}

TEST(MovementCasual, ThrottleAddsNothingAtOrAboveTheSpeedLimit) {
    struct Case {
        float speedFactor;  // of the speed limit
        bool throttleAdds;
    };
    // Exactly at the limit already counts as too fast, so the factor 1.0 belongs with the cases
    // that gain nothing.
    const Case cases[] = {{0.0f, true}, {0.9f, true}, {1.0f, false}, {1.3f, false}};
    for (const Case& c : cases) {
        FlightRig rig;
        rig.Choose(MovementId::Casual);
        // MaxSpeed is in km/h while the body's velocity is in m/s.
        const float limit = rig.StaticData().MaxSpeed / Constants::MpsToKph;
        // Drag would slow the body during the step, and the speed could then not be compared
        // exactly with the one set below.
        const testing::Drone drone = rig.Spawn({.linearDrag = 0.0f});
        const float speed = limit * c.speedFactor;
        drone.body->SetVelocity({0.0f, 0.0f, speed});
        // Yaw is held together with full throttle to show that the limit cuts the forward push
        // alone and leaves steering working.
        rig.Sticks(1.0f, 1.0f, 0.0f, 0.0f);
        rig.Steps(1);
        const glm::vec3 v = drone.body->GetVelocity();
        if (c.throttleAdds) {
            EXPECT_GT(v.z - speed, 1e-3f) << "at " << c.speedFactor << " of the limit";
        } else {
            EXPECT_NEAR(v.z, speed, 1e-4f) << "at " << c.speedFactor << " of the limit";
        }
        EXPECT_NEAR(v.y, 0.0f, 1e-4f) << "the height hold acts at any speed";
        EXPECT_GT(drone.body->GetAngularVelocity().y, 0.1f) << "and so does the yaw torque";
    }
}

TEST(MovementCasual, ThrottleDrivesForwardAndBackAlongTheHeading) {
    FlightRig rig;
    rig.Choose(MovementId::Casual);
    // A yaw of 90 degrees turns forward from z to x, so the speed is read from x, and z must stay
    // near zero.
    const testing::Drone drone =
        rig.Spawn({.rotation = engine::QuatFromEuler({0.0f, 90.0f, 0.0f})});
    rig.Sticks(1.0f, 0.0f, 0.0f, 0.0f);
    rig.Steps(50);
    const glm::vec3 forward = drone.body->GetVelocity();
    EXPECT_GT(forward.x, 1.0f) << "heading east, full throttle flies east";
    EXPECT_NEAR(forward.z, 0.0f, 1e-3f);
    rig.Sticks(-1.0f, 0.0f, 0.0f, 0.0f);
    // Twice as long as the run forward, because the drone first has to lose its eastward speed
    // before it can gain any to the west.
    rig.Steps(100);
    EXPECT_LT(drone.body->GetVelocity().x, -1.0f) << "pulled back, it flies west";
}

}  // namespace
}  // namespace game
