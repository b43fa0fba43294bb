// The manual flight mode on the real physics: thrust that rises at once and decays smoothly,
// the gimbal tilt of the accelerometer, and the speed limit.

#include "game/drones/MovementAcro.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/MathUtil.h"
#include "game/core/Constants.h"
#include "tests/game/drones/FlightRig.h"

namespace game {
namespace {

using testing::FlightRig;

// Signed tilt of the accelerometer about its right axis, in degrees.
float GimbalTilt(const engine::Transform& accelerometer) {
    // Uses the local rotation, so the tilt is relative to the accelerometer's parent. The
    // conversion can return angles above 180; 330 becomes -30, which keeps tilts to either side
    // comparable.
    float pitch = engine::EulerFromQuat(accelerometer.GetLocalRotation()).x;
    return pitch > 180.0f ? pitch - 360.0f : pitch;
}

TEST(MovementAcro, ThrustRisesAtOnceAndDecaysAtTheForceTimeRate) {
    FlightRig rig;
    rig.Choose(MovementId::Acro);
    const MovementStaticData& data = rig.StaticData();
    // Weightless and without drag, each step's change of velocity is the applied thrust.
    const testing::Drone drone = rig.Spawn({.gravity = false, .linearDrag = 0.0f});
    std::vector<float> thrust;
    // Every call advances one physics step and appends one sample, so thrust.back() is the gain of
    // the latest step.
    const auto step = [&] {
        const float before = drone.body->GetVelocity().y;
        rig.Steps(1);
        thrust.push_back(drone.body->GetVelocity().y - before);
    };
    step();
    EXPECT_NEAR(thrust.back(), 0.0f, 1e-6f) << "upright at zero throttle: no thrust";

    rig.Sticks(1.0f, 0.0f, 0.0f, 0.0f);
    step();
    EXPECT_NEAR(thrust.back(), data.ThrottleForce, 1e-5f) << "full throttle acts at once";
    step();
    EXPECT_NEAR(thrust.back(), data.ThrottleForce, 1e-5f) << "and holds";

    rig.Sticks(0.0f, 0.0f, 0.0f, 0.0f);
    // The share of the thrust that survives one step. After n steps without throttle,
    // ThrottleForce * keep^n is left: it shrinks steadily and never quite reaches 0.
    const float keep = 1.0f - engine::Time::kFixedDeltaTime * data.ForceTime;
    float expected = data.ThrottleForce;
    for (int i = 0; i < 8; ++i) {
        step();
        expected *= keep;
        EXPECT_NEAR(thrust.back(), expected, 1e-5f)
            << "released, the thrust loses the same share of what is left each step (" << i << ")";
    }
    EXPECT_GT(thrust.back(), 0.0f) << "it fades, it does not stop dead";

    // Half throttle counts as a rise only if eight steps of decay have brought the thrust below
    // half, that is with `keep` under about 0.917. A much smaller ForceTime in the data would
    // break this step.
    rig.Sticks(0.5f, 0.0f, 0.0f, 0.0f);
    step();
    EXPECT_NEAR(thrust.back(), 0.5f * data.ThrottleForce, 1e-5f)
        << "a larger target jumps again at once";
}

TEST(MovementAcro, GimbalTiltsTheAccelerometerPastTwentyFiveDegreesOfPitch) {
    struct Case {
        float bodyPitch;
        float startTilt;
        float target;
    };
    // Past 25 degrees of body pitch the target is 30 degrees to the same side, below that 0. The
    // rows take 26 and 24 in both directions, and the last one has to swing the full 60 degrees
    // from -30 to 30.
    const Case cases[] = {
        {26.0f, 0.0f, 30.0f},   {-26.0f, 0.0f, -30.0f}, {24.0f, 30.0f, 0.0f},
        {-24.0f, -30.0f, 0.0f}, {0.0f, 30.0f, 0.0f},    {40.0f, -30.0f, 30.0f},
    };
    for (const Case& c : cases) {
        FlightRig rig;
        rig.Choose(MovementId::Acro);
        const testing::Drone drone = rig.Spawn(
            {.rotation = engine::QuatFromEuler({c.bodyPitch, 0.0f, 0.0f}), .gravity = false});
        drone.accelerometer->SetLocalRotation(engine::QuatFromEuler({c.startTilt, 0.0f, 0.0f}));
        float previousGap = std::abs(c.target - c.startTilt);
        for (int i = 0; i < 10; ++i) {
            rig.Steps(1);
            const float gap = std::abs(c.target - GimbalTilt(*drone.accelerometer));
            // The gap must shrink on every step, so a jump past the target that lands further away
            // fails even if the tilt settles later.
            EXPECT_LT(gap, previousGap) << "pitch " << c.bodyPitch << ": step " << i;
            previousGap = gap;
        }
        // Together with the ten steps above this makes 150, or 3 s at 0.02 s a step.
        rig.Steps(140);
        EXPECT_NEAR(GimbalTilt(*drone.accelerometer), c.target, 0.5f)
            << "pitch " << c.bodyPitch << ": settles at the target within 3 s";
        // Wraps the expected pitch into the range that the conversion returns, so -26 is compared
        // as 334.
        EXPECT_NEAR(engine::EulerFromQuat(drone.body->GetRotation()).x,
                    engine::WrapDegrees(c.bodyPitch), 1e-2f)
            << "the gimbal turns the accelerometer, never the body";
    }
}

TEST(MovementAcro, ALeaningAccelerometerPushesAlsoAtZeroThrottle) {
    FlightRig rig;
    rig.Choose(MovementId::Acro);
    const testing::Drone drone = rig.Spawn({.gravity = false, .linearDrag = 0.0f});
    drone.accelerometer->SetLocalRotation(engine::QuatFromEuler({90.0f, 0.0f, 0.0f}));
    // Taken before the step: the body is level, so the gimbal starts turning the accelerometer
    // back towards 0 during the step itself.
    const glm::vec3 thrustDirection = drone.accelerometer->Up();
    rig.Steps(1);
    const glm::vec3 v = drone.body->GetVelocity();
    EXPECT_NEAR(glm::length(v), 0.5f, 1e-4f) << "lying flat the tilt term gives half a unit";
    EXPECT_NEAR(glm::dot(glm::normalize(v), thrustDirection), 1.0f, 1e-4f)
        << "along the accelerometer's up";
}

TEST(MovementAcro, ThrustStopsAtTheSpeedLimitAndGravityWins) {
    FlightRig rig;
    rig.Choose(MovementId::Acro);
    // MaxSpeed is in km/h and velocities are in m/s: 72 km/h would give a limit of 20.
    const float limit = rig.StaticData().MaxSpeed / Constants::MpsToKph;
    const testing::Drone drone = rig.Spawn({.linearDrag = 0.0f});
    drone.body->SetVelocity({0.0f, limit, 0.0f});
    rig.Sticks(1.0f, 0.0f, 0.0f, 0.0f);
    rig.Steps(1);
    EXPECT_LT(drone.body->GetVelocity().y, limit) << "at the limit only gravity acts";
    rig.Steps(1);
    // With gravity near 9.81, a step of 0.02 s costs about 0.2 m/s. Staying within 0.1 of the
    // limit is therefore possible only if thrust resumed in the second step.
    EXPECT_GT(drone.body->GetVelocity().y, limit - 0.1f) << "just below it the full thrust is back";
}

}  // namespace
}  // namespace game
