// What both flight models share: stick torques in the body's frame, pitch inversion fixed at
// creation, sensitivities read every step, and no spin carried from one step to the next.

#include "game/drones/MovementBase.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/MathUtil.h"
#include "engine/core/TypeRegistry.h"
#include "tests/game/drones/FlightRig.h"

namespace game {
namespace {

using testing::FlightRig;

// Each test below flies both models and builds a new FlightRig for every pass, so no state passes
// from one model or case to the next. The failure messages name the model, because one test body
// covers both.
constexpr MovementId kModels[] = {MovementId::Casual, MovementId::Acro};

// The body's spin in its own axes (x right, y up, z forward).
glm::vec3 LocalSpin(const engine::Rigidbody& body) {
    // The conjugate of a unit quaternion is its inverse, so this turns the world-space spin back
    // into the body's frame. The headings used below make that necessary: at a yaw of 60 degrees a
    // pure pitch about the body's x has a world x part of only half its size, and the rest lies
    // along world z.
    return glm::conjugate(body.GetRotation()) * body.GetAngularVelocity();
}

TEST(MovementBase, PitchInversionTurnsThePitchTorqueAround) {
    struct Case {
        SetupBool inversion;
        float sign;
    };
    // Only On turns the sign around; None has to behave like Off.
    const Case cases[] = {{SetupBool::Off, 1.0f}, {SetupBool::On, -1.0f}, {SetupBool::None, 1.0f}};
    for (const MovementId model : kModels) {
        for (const Case& c : cases) {
            FlightRig rig;
            rig.Choose(model, c.inversion);
            // The 60 degree heading separates body axes from world axes. A torque applied about
            // world x would leave a large local z part here and fail the check on spin.z.
            const testing::Drone drone = rig.Spawn(
                {.rotation = engine::QuatFromEuler({0.0f, 60.0f, 0.0f}), .gravity = false});
            // The arguments run throttle, yaw, pitch, roll.
            rig.Sticks(0.0f, 0.0f, 1.0f, 0.0f);
            rig.Steps(1);
            const glm::vec3 spin = LocalSpin(*drone.body);
            // Multiplying by the expected sign lets one comparison serve both directions: with
            // inversion on, a spin of -0.5 becomes 0.5 and passes.
            EXPECT_GT(spin.x * c.sign, 0.1f) << engine::EnumToString(model) << ", inversion "
                                             << engine::EnumToString(c.inversion)
                                             << ": the pitch stick turns about the right axis";
            EXPECT_NEAR(spin.y, 0.0f, 1e-4f) << engine::EnumToString(model);
            EXPECT_NEAR(spin.z, 0.0f, 1e-4f) << engine::EnumToString(model);
        }
    }
}

TEST(MovementBase, EachStickTurnsAboutItsOwnAxis) {
    struct Case {
        const char* stick;
        glm::vec3 sticks;     // yaw, pitch, roll
        glm::vec3 direction;  // expected sign of the local spin
    };
    // A positive turn about y carries z towards x, so the nose goes right. About x it carries y
    // towards z, so the drone leans forward. About z it carries x towards y, which lifts the right
    // side, so rolling right is expected as negative z.
    const Case cases[] = {
        {"yaw right", {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}},
        {"pitch forward", {0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},
        {"roll right", {0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, -1.0f}},
    };
    for (const MovementId model : kModels) {
        for (const Case& c : cases) {
            FlightRig rig;
            rig.Choose(model);
            const testing::Drone drone = rig.Spawn(
                {.rotation = engine::QuatFromEuler({10.0f, 135.0f, -5.0f}), .gravity = false});
            rig.Sticks(0.0f, c.sticks.x, c.sticks.y, c.sticks.z);
            rig.Steps(1);
            const glm::vec3 spin = LocalSpin(*drone.body);
            // Normalising drops the size of the spin and leaves its direction, which 0.999 holds
            // to within about 2.6 degrees. A stick that causes no spin fails as well, since
            // normalising a zero vector gives NaN and no comparison with NaN is true.
            EXPECT_GT(glm::dot(glm::normalize(spin), c.direction), 0.999f)
                << engine::EnumToString(model) << ", " << c.stick;
        }
    }
}

TEST(MovementBase, TurnRateFollowsTheStickWithoutCarriedOverSpin) {
    for (const MovementId model : kModels) {
        FlightRig rig;
        rig.Choose(model);
        const testing::Drone drone = rig.Spawn({.gravity = false});
        rig.Sticks(0.0f, 0.5f, 0.0f, 0.0f);
        rig.Steps(1);
        const float first = drone.body->GetAngularVelocity().y;
        // If each step added its torque to the spin already there, the rate would keep growing
        // over these 20 steps.
        rig.Steps(20);
        EXPECT_NEAR(drone.body->GetAngularVelocity().y, first, 1e-4f)
            << engine::EnumToString(model) << ": a held stick turns at a steady rate";
        rig.Sticks(0.0f, 1.0f, 0.0f, 0.0f);
        rig.Steps(1);
        EXPECT_NEAR(drone.body->GetAngularVelocity().y, 2.0f * first, 1e-4f)
            << engine::EnumToString(model) << ": twice the stick, twice the rate";
    }
}

TEST(MovementBase, SensitivityChangesActAtOnceButInversionIsFixedAtCreation) {
    for (const MovementId model : kModels) {
        FlightRig rig;
        rig.Choose(model, SetupBool::On);
        const testing::Drone drone = rig.Spawn({.gravity = false});
        rig.Sticks(0.0f, 0.0f, 1.0f, 0.0f);
        rig.Steps(1);
        const float before = LocalSpin(*drone.body).x;
        // An assertion rather than an expectation, because the last check compares with twice this
        // value: a spin of zero would satisfy it without proving anything.
        ASSERT_LT(before, 0.0f) << engine::EnumToString(model);
        IDroneSetupService& setup = rig.Setup();
        // One call changes two things, the inversion to Off and the pitch sensitivity to double;
        // yaw and roll are handed back unchanged. If the first step gave -1, the next must give
        // -2. A model that read the inversion again would give +2.
        setup.SetMovementSettings(model, SetupBool::Off, setup.YawSensitivity(),
                                  2.0f * setup.PitchSensitivity(), setup.RollSensitivity());
        rig.Steps(1);
        EXPECT_NEAR(LocalSpin(*drone.body).x, 2.0f * before, 1e-3f)
            << engine::EnumToString(model) << ": doubled sensitivity, same inversion";
    }
}

TEST(MovementBase, SpinFromAHitIsCancelledAtTheNextStep) {
    for (const MovementId model : kModels) {
        FlightRig rig;
        rig.Choose(model);
        const testing::Drone drone = rig.Spawn({.gravity = false});
        // What a knock on a propeller leaves behind after the step that resolved it.
        drone.body->SetAngularVelocity({4.0f, -3.0f, 2.0f});
        const glm::quat before = drone.body->GetRotation();
        rig.Steps(1);
        EXPECT_LT(glm::length(drone.body->GetAngularVelocity()), 1e-5f)
            << engine::EnumToString(model) << ": no spin after the next step";
        // The dot product is the cosine of half the angle between the rotations, and abs is there
        // because q and -q are the same rotation. The knock spins at about 5.4 rad/s, so one 0.02
        // s step of it would bring the value down to about 0.9985. The spin therefore has to go
        // before the rotation is advanced.
        EXPECT_NEAR(std::abs(glm::dot(drone.body->GetRotation(), before)), 1.0f, 1e-6f)
            << engine::EnumToString(model) << ": and the knock did not turn the drone";
    }
}

TEST(MovementBase, AKnockLeavesItsPushButNoSpin) {
    for (const MovementId model : kModels) {
        FlightRig rig;
        rig.Choose(model);
        const testing::Drone drone = rig.Spawn({.position = {0.0f, 5.0f, 0.0f}, .gravity = false});
        // A heavy ball grazing one corner of the drone from the side.
        engine::GameObject& ball = engine::GameObject::Create("Ball");
        // The 0.18 offset in z makes the hit off-centre, so it turns the drone as well as pushing
        // it. At 20 m/s the ball covers 0.4 m per step and arrives within a few steps.
        ball.GetTransform().SetPosition({-1.0f, 5.05f, 0.18f});
        ball.AddComponent<engine::SphereCollider>().SetRadius(0.05f);
        engine::Rigidbody& ballBody = ball.AddComponent<engine::Rigidbody>();
        ballBody.SetUseGravity(false);
        ballBody.SetMass(2.0f);
        ballBody.SetVelocity({20.0f, 0.0f, 0.0f});
        float hardestKnock = 0.0f;
        for (int i = 0; i < 20; ++i) {
            rig.Steps(1);
            // The step in which contact happens is not known beforehand, and the spin is gone one
            // step later, so the peak is kept while the loop runs.
            hardestKnock = std::max(hardestKnock, glm::length(drone.body->GetAngularVelocity()));
            if (ball.GetTransform().GetPosition().x > drone.body->GetPosition().x + 0.5f) {
                break;  // flown past
            }
        }
        // Proves that the ball really hit; without contact the check for no spin would pass on its
        // own.
        ASSERT_GT(hardestKnock, 1.0f) << engine::EnumToString(model) << ": the ball spins it";
        rig.Steps(1);
        EXPECT_LT(glm::length(drone.body->GetAngularVelocity()), 1e-5f)
            << engine::EnumToString(model) << ": the step after the contact took the spin out";
        EXPECT_GT(drone.body->GetVelocity().x, 1.0f)
            << engine::EnumToString(model) << ": while the push carries on";
    }
}

}  // namespace
}  // namespace game
