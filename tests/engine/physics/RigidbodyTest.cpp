/*
 * Checks how rigid bodies move by building a small scene, stepping it a fixed number of times and
 * comparing pose and velocity with closed formulas. Motion comes either from setters called
 * between steps or from a FixedAction component, whose action runs in each step before the body is
 * integrated. What an action adds or resets therefore takes effect in the same step, and the
 * transform catches up with the body once the step is done. Each test declares its own scene
 * first, because the static helpers place objects without being handed one.
 */
#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace engine {
namespace {

using testing::FixedAction;
using testing::PhysicsTestScene;

// Expected values are multiplied by the engine's own step length, so they follow it if it changes.
// One second takes 50 steps, which makes it 0.02 s.
constexpr float kStep = Time::kFixedDeltaTime;

TEST(Rigidbody, FallsHalfGTSquaredInOneSecond) {
    PhysicsTestScene scene;
    Rigidbody& ball = PhysicsTestScene::Ball("Ball", {0, 100, 0}, 0.5f, 1.0f, /*gravity=*/true);
    Rigidbody& floating = PhysicsTestScene::Ball("Floating", {5, 100, 0});
    scene.Seconds(1.0f);
    const float fallen = 100.0f - ball.GetPosition().y;
    const float g = 9.81f;
    // Adding up 50 steps of 0.02 s with the velocity updated first gives 9.81 * 0.0004 * 1275 =
    // 5.003 m against the exact 4.905 m. That error of 0.098 only just fits the tolerance, so a
    // longer step would fail here.
    EXPECT_NEAR(fallen, 0.5f * g, 0.1f) << "0.5 g t^2 within the error of 50 Euler steps";
    EXPECT_NEAR(ball.GetVelocity().y, -g, 1e-3f) << "the speed after one second is g";
    EXPECT_FLOAT_EQ(ball.GetTransform().GetPosition().y, ball.GetPosition().y)
        << "the transform follows the body";
    EXPECT_EQ(floating.GetPosition().y, 100.0f) << "without gravity nothing pulls";
    EXPECT_EQ(Physics::GetGravity(), glm::vec3(0.0f, -9.81f, 0.0f));
}

// Drag is expected as a division by 1 + step * drag, which shrinks the velocity without ever
// turning it round, however large the drag. Multiplying by 1 - step * drag instead would go
// negative for a drag above 50.
TEST(Rigidbody, DragDividesVelocityEveryStep) {
    struct Case {
        float linearDrag;
        float angularDrag;
    };
    const Case cases[] = {{0.0f, 0.0f}, {0.5f, 0.05f}, {2.0f, 1.0f}, {10.0f, 20.0f}};
    constexpr int kSteps = 50;
    for (const Case& c : cases) {
        PhysicsTestScene scene;
        Rigidbody& ball = PhysicsTestScene::Ball("Ball", {0, 0, 0});
        ball.SetLinearDrag(c.linearDrag);
        ball.SetAngularDrag(c.angularDrag);
        ball.SetVelocity({10, 0, 0});
        // A spin of 5 stays below the default cap of 7, so drag alone changes it.
        ball.SetAngularVelocity({0, 5, 0});
        scene.Steps(kSteps);
        // With a drag of 2 the divisor is 1.04 per step, and 1.04^50 is about 7.11, so 10 m/s
        // falls to about 1.41 m/s.
        const float linear = 10.0f / std::pow(1.0f + kStep * c.linearDrag, float(kSteps));
        const float angular = 5.0f / std::pow(1.0f + kStep * c.angularDrag, float(kSteps));
        EXPECT_NEAR(ball.GetVelocity().x, linear, 1e-4f * 10.0f) << "linear drag " << c.linearDrag;
        EXPECT_NEAR(ball.GetAngularVelocity().y, angular, 1e-4f * 5.0f)
            << "angular drag " << c.angularDrag;
    }
}

TEST(Rigidbody, ForceModesScaleByStepAndMass) {
    struct Case {
        ForceMode mode;
        float velocity;  // after one step of (4, 0, 0) on mass 2
        float spin;      // after one step of (0, 0.4, 0) on inertia 0.2 (ball r 0.5, mass 2)
    };
    // Force and Impulse are divided by mass or inertia, while Force and Acceleration are
    // multiplied by the step. For a push of 4 on mass 2 that gives 0.04, 0.08, 2 and 4 m/s in the
    // order listed.
    const Case cases[] = {
        {ForceMode::Force, 4.0f / 2.0f * kStep, 0.4f / 0.2f * kStep},
        {ForceMode::Acceleration, 4.0f * kStep, 0.4f * kStep},
        {ForceMode::Impulse, 4.0f / 2.0f, 0.4f / 0.2f},
        {ForceMode::VelocityChange, 4.0f, 0.4f},
    };
    for (const Case& c : cases) {
        PhysicsTestScene scene;
        Rigidbody& ball = PhysicsTestScene::Ball("Ball", {0, 0, 0}, 0.5f, 2.0f);
        // The expected spins assume an inertia of 0.4 * 2 * 0.25 = 0.2, so the test stops here if
        // the ball's tensor differs.
        ASSERT_NEAR(ball.GetInertiaTensor().y, 0.4f * 2.0f * 0.25f, 1e-6f) << "2/5 m r^2";
        auto& push = ball.GetGameObject().AddComponent<FixedAction>();
        // The action runs again in the second step, so the flag keeps the push to the first one.
        bool pushed = false;
        push.action = [&] {
            if (!pushed) {
                ball.AddForce({4, 0, 0}, c.mode);
                ball.AddTorque({0, 0.4f, 0}, c.mode);
                pushed = true;
            }
        };
        scene.Steps(1);
        EXPECT_NEAR(ball.GetVelocity().x, c.velocity, 1e-5f) << EnumToString(c.mode);
        EXPECT_NEAR(ball.GetAngularVelocity().y, c.spin, 1e-5f) << EnumToString(c.mode);
        // A second step without a push shows that the accumulated force was cleared. If it were
        // kept, the Force case would read 0.08 instead of 0.04.
        scene.Steps(1);
        EXPECT_NEAR(ball.GetVelocity().x, c.velocity, 1e-5f)
            << EnumToString(c.mode) << ": added once, applied once";
    }
}

TEST(Rigidbody, RelativeForceAndTorqueUseTheBodyAxes) {
    PhysicsTestScene scene;
    Rigidbody& ball = PhysicsTestScene::Ball("Ball", {0, 0, 0});
    // Turned a quarter to the right: its forward is the world's +x, its right the world's -z.
    ball.GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    auto& push = ball.GetGameObject().AddComponent<FixedAction>();
    push.action = [&] {
        ball.AddRelativeForce({0, 0, 1}, ForceMode::VelocityChange);
        ball.AddRelativeTorque({1, 0, 0}, ForceMode::VelocityChange);
        push.action = nullptr;
    };
    scene.Steps(1);
    // Were the vectors applied in world axes, the velocity would lie along z and the spin along x.
    // The two zero checks catch that.
    const glm::vec3 v = ball.GetVelocity();
    const glm::vec3 w = ball.GetAngularVelocity();
    EXPECT_NEAR(v.x, 1.0f, 1e-5f) << "forward force along the body's forward";
    EXPECT_NEAR(v.z, 0.0f, 1e-5f);
    EXPECT_NEAR(w.z, -1.0f, 1e-5f) << "a turn about the body's right";
    EXPECT_NEAR(w.x, 0.0f, 1e-5f);
}

// A torque is gathered and turned into spin after the action has run. Zeroing the spin in the
// action therefore removes what earlier steps left over but not the torque added just before it.
TEST(Rigidbody, TorqueOfAFixedUpdateActsInThatStepAndAZeroedSpinHolds) {
    PhysicsTestScene scene;
    Rigidbody& ball = PhysicsTestScene::Ball("Ball", {0, 0, 0}, 0.5f, 2.0f);
    int step = 0;
    auto& pilot = ball.GetGameObject().AddComponent<FixedAction>();
    pilot.action = [&] {
        // Torque first, then the spin is reset, as a flight model finishes its step.
        if (step++ == 0) {
            ball.AddRelativeTorque({0, 0.4f, 0});
        }
        ball.SetAngularVelocity({0, 0, 0});
    };
    scene.Steps(1);
    // The torque gives 0.4 / 0.2 * 0.02 = 0.04 rad/s.
    const float spin = 0.4f / 0.2f * kStep;
    EXPECT_NEAR(ball.GetAngularVelocity().y, spin, 1e-5f) << "this step's torque turns it";
    // A rotation by angle a about y has y = sin(a/2) and w = cos(a/2), so twice the atan2 recovers
    // a. One step at 0.04 rad/s turns the ball by 0.0008 rad.
    const float turned = 2.0f * std::atan2(ball.GetRotation().y, ball.GetRotation().w);
    EXPECT_NEAR(turned, spin * kStep, 1e-6f) << "and the step moved it by that spin";

    scene.Steps(1);
    EXPECT_EQ(ball.GetAngularVelocity(), glm::vec3(0.0f)) << "no torque, spin reset: it holds";
    EXPECT_NEAR(2.0f * std::atan2(ball.GetRotation().y, ball.GetRotation().w), turned, 1e-6f);

    ball.SetAngularVelocity({0, 5, 0});  // a knock from outside the model
    // The action zeroes the knock before the step integrates it. Otherwise the ball would turn by
    // a further 5 * 0.02 = 0.1 rad.
    scene.Steps(1);
    EXPECT_EQ(ball.GetAngularVelocity(), glm::vec3(0.0f)) << "cancelled at the next step";
    EXPECT_NEAR(2.0f * std::atan2(ball.GetRotation().y, ball.GetRotation().w), turned, 1e-6f);
}

TEST(Rigidbody, SpinIsCappedAtTheMaximumAngularVelocity) {
    PhysicsTestScene scene;
    Rigidbody& ball = PhysicsTestScene::Ball("Ball", {0, 0, 0});
    ball.SetAngularVelocity({0, 0, 30});
    scene.Steps(1);
    EXPECT_NEAR(glm::length(ball.GetAngularVelocity()), 7.0f, 1e-4f) << "the default cap";
    // The cap belongs to the body and can be raised. The same spin of 30, cut to 7 before, now
    // lies under 50 and passes unchanged.
    ball.SetMaxAngularVelocity(50.0f);
    ball.SetAngularVelocity({0, 0, 30});
    scene.Steps(1);
    EXPECT_NEAR(ball.GetAngularVelocity().z, 30.0f, 1e-4f);
}

TEST(Rigidbody, CentreOfMassAndInertiaComeFromTheSolidColliders) {
    PhysicsTestScene scene;
    GameObject& root = PhysicsTestScene::Object("Body", {0, 10, 0});
    auto& body = root.AddComponent<Rigidbody>();
    body.SetMass(9.0f);
    // Without angular drag, a spin caused by a misplaced pull is not damped out of sight.
    body.SetAngularDrag(0.0f);
    GameObject& small = PhysicsTestScene::Object("Small", {0, 0, 0});
    small.GetTransform().SetParent(&root.GetTransform(), false);
    small.GetTransform().SetLocalPosition({-1, 0, 0});
    small.AddComponent<BoxCollider>();  // volume 1
    GameObject& large = PhysicsTestScene::Object("Large", {0, 0, 0});
    large.GetTransform().SetParent(&root.GetTransform(), false);
    large.GetTransform().SetLocalPosition({3, 0, 0});
    large.AddComponent<BoxCollider>().SetSize({2, 2, 2});  // volume 8
    auto& trigger = PhysicsTestScene::Object("Trigger", {0, 0, 0}).AddComponent<SphereCollider>();
    trigger.GetTransform().SetParent(&root.GetTransform(), false);
    trigger.GetTransform().SetLocalPosition({-20, 0, 0});
    trigger.SetIsTrigger(true);

    // The weighted mean is (-1 + 24) / 9 = 2.556. A trigger that counted would pull it far towards
    // its own place at -20.
    EXPECT_NEAR(body.GetCenterOfMass().x, (-1.0f * 1 + 3.0f * 8) / 9.0f, 1e-4f)
        << "volume-weighted; the trigger weighs nothing";
    EXPECT_NEAR(body.GetWorldCenterOfMass().y, 10.0f, 1e-5f);
    scene.Seconds(1.0f);
    // The body's origin lies about 2.56 m from the centre of mass, so gravity applied at the
    // origin would set it spinning.
    EXPECT_NEAR(glm::angle(body.GetRotation()), 0.0f, 1e-5f)
        << "gravity pulls at the centre of mass: no turn";
    EXPECT_NEAR(root.GetTransform().GetPosition().x, 0.0f, 1e-5f);
}

TEST(Rigidbody, ABoxTurnsAsASolidBlock) {
    PhysicsTestScene scene;
    GameObject& brick = PhysicsTestScene::Object("Brick", {0, 0, 0});
    // Three different sizes make a mix-up of axes show: the moments are 6.5, 5 and 2.5, each built
    // from the two sizes across its axis. The collider is added before the body here, the reverse
    // of the centre of mass test.
    brick.AddComponent<BoxCollider>().SetSize({1, 2, 3});
    auto& brickBody = brick.AddComponent<Rigidbody>();
    brickBody.SetMass(6.0f);
    const glm::vec3 inertia = brickBody.GetInertiaTensor();
    EXPECT_NEAR(inertia.x, 6.0f / 12.0f * (4 + 9), 1e-4f) << "m/12 (h^2 + d^2)";
    EXPECT_NEAR(inertia.y, 6.0f / 12.0f * (1 + 9), 1e-4f);
    EXPECT_NEAR(inertia.z, 6.0f / 12.0f * (1 + 4), 1e-4f);
}

TEST(Rigidbody, KinematicBodiesFollowTheirTransformAndPushOthers) {
    PhysicsTestScene scene;
    PhysicsTestScene::StaticBox("Ground", {0, -0.5f, 0}, {40, 1, 40});
    Rigidbody& ball = PhysicsTestScene::Ball("Ball", {0, 0.5f, 0}, 0.5f, 1.0f, true);
    GameObject& pusher = PhysicsTestScene::Object("Pusher", {-3, 0.5f, 0});
    pusher.AddComponent<BoxCollider>();
    auto& kinematic = pusher.AddComponent<Rigidbody>();
    kinematic.SetIsKinematic(true);
    // If this reached the body it would climb 1000 * 0.02 = 20 m in a single step.
    kinematic.AddForce({0, 1000, 0}, ForceMode::VelocityChange);
    auto& drive = pusher.AddComponent<FixedAction>();
    // At 2 m/s for 2 s the pusher goes from x = -3 to x = 1. Its front face then stands at 1.5, so
    // a ball left at its start of 0 fails the check below.
    drive.action = [&] { pusher.GetTransform().Translate({2.0f * kStep, 0, 0}, Space::World); };
    scene.Seconds(2.0f);
    EXPECT_NEAR(pusher.GetTransform().GetPosition().y, 0.5f, 1e-6f)
        << "neither gravity nor forces move a kinematic body";
    EXPECT_NEAR(kinematic.GetPosition().x, 1.0f, 1e-4f) << "it is where its transform is";
    EXPECT_GT(ball.GetPosition().x, 1.4f) << "the ball was pushed ahead of it";
    EXPECT_NEAR(ball.GetPosition().y, 0.5f, 0.05f) << "and stayed on the ground";
}

TEST(Rigidbody, PoseSetOnTheBodyMovesTheTransformAfterTheStep) {
    PhysicsTestScene scene;
    Rigidbody& ball = PhysicsTestScene::Ball("Ball", {0, 0, 0});
    ball.SetPosition({1, 2, 3});
    EXPECT_EQ(ball.GetPosition(), glm::vec3(1, 2, 3)) << "the body moved at once";
    EXPECT_EQ(ball.GetTransform().GetPosition(), glm::vec3(0, 0, 0)) << "its transform not yet";
    scene.Steps(1);
    EXPECT_NEAR(glm::length(ball.GetTransform().GetPosition() - glm::vec3(1, 2, 3)), 0.0f, 1e-6f);

    // Writes go both ways: a pose set on the body reaches the transform after the step, while one
    // set on the transform is taken over by the body in the next step, before it moves. The ball
    // thus ends at -5 + 0.02 = -4.98.
    ball.GetTransform().SetPosition({-5, 0, 0});  // a teleport by the transform wins
    ball.SetVelocity({1, 0, 0});
    scene.Steps(1);
    EXPECT_NEAR(ball.GetPosition().x, -5.0f + kStep, 1e-5f);
}

}  // namespace
}  // namespace engine
