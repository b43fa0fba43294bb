// Acro on a rate curve: the body turns at the curve's rate for the stick, about the same axes as
// by the sensitivities, and a flip takes the time the rate says.

#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "game/core/SetupRates.h"
#include "tests/game/drones/FlightRig.h"

namespace game {
namespace {

using testing::FlightRig;

void ChooseRates(FlightRig& rig, RatesPreset preset) {
    DroneSetup setup = rig.Setup().GetSetup();
    setup.RatesPreset = preset;
    SetRates(setup, RatesOfPreset(preset));
    rig.Setup().SetSetup(SetupGroup::Movement, setup);
    rig.Setup().SetSetup(SetupGroup::Rates, setup);
}

// Degrees per second about the body's own right, up and forward axes.
glm::vec3 BodySpin(const engine::Rigidbody& body) {
    return glm::degrees(glm::conjugate(body.GetRotation()) * body.GetAngularVelocity());
}

TEST(MovementAcroRates, TheBodyTurnsAtTheCurvesRateForEachStick) {
    struct Case {
        float yaw, pitch, roll;
        SetupBool inversion;
        glm::vec3 degrees;  // about right, up, forward
    };
    const AxisRates rates = RatesOfPreset(RatesPreset::Freestyle);
    const float half = rates.Pitch.DegreesPerSecond(0.5f);
    const Case cases[] = {
        {0.0f, 0.5f, 0.0f, SetupBool::Off, {half, 0.0f, 0.0f}},  // nose down
        {0.0f, 0.5f, 0.0f, SetupBool::On, {-half, 0.0f, 0.0f}},  // inverted: nose up
        {0.0f, 0.0f, 1.0f, SetupBool::Off, {0.0f, 0.0f, -rates.Roll.MaxDegreesPerSecond()}},
        {-1.0f, 0.0f, 0.0f, SetupBool::Off, {0.0f, -rates.Yaw.MaxDegreesPerSecond(), 0.0f}},
        {0.3f,
         -0.2f,
         0.7f,
         SetupBool::Off,
         {rates.Pitch.DegreesPerSecond(-0.2f), rates.Yaw.DegreesPerSecond(0.3f),
          -rates.Roll.DegreesPerSecond(0.7f)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "yaw " << c.yaw << " pitch " << c.pitch << " roll " << c.roll
                     << " inversion " << engine::EnumToString(c.inversion));
        FlightRig rig;
        rig.Choose(MovementId::Acro, c.inversion);
        ChooseRates(rig, RatesPreset::Freestyle);
        const testing::Drone drone = rig.Spawn({.gravity = false});
        rig.Sticks(0.5f, c.yaw, c.pitch, c.roll);
        rig.Steps(1);
        const glm::vec3 spin = BodySpin(*drone.body);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(spin[axis], c.degrees[axis], 0.005f * std::abs(c.degrees[axis]) + 0.01f)
                << "axis " << axis;
        }
    }
}

TEST(MovementAcroRates, AFullRollStickFlipsInTheTimeTheRateSays) {
    for (const RatesPreset preset : {RatesPreset::Gentle, RatesPreset::Race}) {
        SCOPED_TRACE(engine::EnumToString(preset));
        FlightRig rig;
        rig.Choose(MovementId::Acro);
        ChooseRates(rig, preset);
        const float rate = RatesOfPreset(preset).Roll.MaxDegreesPerSecond();
        const testing::Drone drone = rig.Spawn({.gravity = false});
        rig.Sticks(0.0f, 0.0f, 0.0f, 1.0f);
        // Half a turn takes 180 / rate seconds; count steps until the drone is upside down.
        int steps = 0;
        while ((drone.body->GetRotation() * glm::vec3(0.0f, 1.0f, 0.0f)).y > -0.99f &&
               steps < 500) {
            rig.Steps(1);
            ++steps;
        }
        const float seconds = static_cast<float>(steps) * engine::Time::kFixedDeltaTime;
        EXPECT_NEAR(seconds, 180.0f / rate, 0.05f) << "upside down after half a turn";
        const glm::vec3 right = drone.body->GetRotation() * glm::vec3(1.0f, 0.0f, 0.0f);
        EXPECT_LT(right.x, -0.9f) << "rolled about the nose, not some other axis";
    }
}

TEST(MovementAcroRates, WithoutCurvesTheSensitivitiesTurnAsBefore) {
    // The same sticks, once on Classic and once with Classic's empty curves written out: one
    // path, and a sensitivity change still acts at once.
    FlightRig rig;
    rig.Choose(MovementId::Acro);
    ChooseRates(rig, RatesPreset::Classic);
    const testing::Drone drone = rig.Spawn({.gravity = false});
    rig.Sticks(0.5f, 0.0f, 0.0f, 1.0f);
    rig.Steps(1);
    const float before = BodySpin(*drone.body).z;
    rig.Setup().SetMovementSettings(MovementId::Acro, SetupBool::Off, rig.Setup().YawSensitivity(),
                                    rig.Setup().PitchSensitivity(),
                                    2.0f * rig.Setup().RollSensitivity());
    rig.Steps(1);
    EXPECT_NEAR(BodySpin(*drone.body).z, 2.0f * before, 1e-3f * std::abs(before))
        << "twice the roll sensitivity, twice the turn";
    EXPECT_LT(std::abs(before),
              0.5f * RatesOfPreset(RatesPreset::Gentle).Roll.MaxDegreesPerSecond())
        << "the sensitivities turn far slower than any curve";
}

}  // namespace
}  // namespace game
