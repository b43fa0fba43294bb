// What reaches Bullet from the transforms: only what moved is read, and every way of moving a
// collider or a body (its own setters, a parent's move, a new parent, a new scale, a teleport)
// still arrives before the next step or query.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace engine {
namespace {

using testing::PhysicsTestScene;

// The ray runs from y = 50 down to -50 and reports one hit, so another collider lying above the
// named one makes this false.
bool HitsDownAt(float x, float z, const std::string& name) {
    RaycastHit hit;
    return Physics::Raycast({x, 50, z}, {0, -1, 0}, 100, ~0u, hit) && hit.collider != nullptr &&
           hit.collider->GetGameObject().GetName() == name;
}

TEST(PhysicsSync, AStaticColliderMovedAnyWayIsFoundWhereItWentAfterAStep) {
    struct Case {
        const char* what;
        // Moves the 1 m box (under `holder`, at the origin) so that it covers x = 20.
        std::function<void(GameObject& holder, GameObject& box, GameObject& elsewhere)> move;
    };
    const Case cases[] = {
        {"its own position",
         [](GameObject&, GameObject& box, GameObject&) {
             box.GetTransform().SetPosition({20, 0, 0});
         }},
        {"its holder's position",
         [](GameObject& holder, GameObject&, GameObject&) {
             holder.GetTransform().SetPosition({20, 0, 0});
         }},
        {"its holder's turn",
         [](GameObject& holder, GameObject& box, GameObject&) {
             // Neither change is enough alone: the box first goes 20 out along the holder's z,
             // then the quarter turn swings that arm round to x = 20.
             box.GetTransform().SetLocalPosition({0, 0, 20});
             holder.GetTransform().SetEulerAngles({0, 90, 0});  // +z turns to +x
         }},
        {"a new parent that stands elsewhere",
         [](GameObject&, GameObject& box, GameObject& elsewhere) {
             // With false the box keeps its local position of zero, which puts it where the new
             // parent stands, at x = 20.
             box.GetTransform().SetParent(&elsewhere.GetTransform(), false);
         }},
        {"its scale",
         [](GameObject&, GameObject& box, GameObject&) {
             // A width of 41 centred on the origin reaches from -20.5 to 20.5, so it covers x = 20
             // without leaving x = 0.
             box.GetTransform().SetLocalScale({41, 1, 1});
         }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // A fresh scene for each case, so no earlier move can leave a collider behind at x = 20.
        PhysicsTestScene scene;
        GameObject& holder = PhysicsTestScene::Object("Holder", {0, 0, 0});
        GameObject& elsewhere = PhysicsTestScene::Object("Elsewhere", {20, 0, 0});
        BoxCollider& box = PhysicsTestScene::StaticBox("Box", {0, 0, 0}, {1, 1, 1});
        box.GetTransform().SetParent(&holder.GetTransform());
        // The box must have settled at the origin first; otherwise the check after the move could
        // pass on a first read instead of on a noticed change.
        scene.Steps(3);
        ASSERT_TRUE(HitsDownAt(0, 0, "Box"));
        ASSERT_FALSE(HitsDownAt(20, 0, "Box"));

        test.move(holder, box.GetGameObject(), elsewhere);
        // A single step has to be enough for the move to arrive.
        scene.Steps(1);
        EXPECT_TRUE(HitsDownAt(20, 0, "Box")) << "the box must be found where it went";
        // The scaled box still covers the origin, so only the other cases must have left it.
        // Wrapping in std::string compares the text, not the pointers.
        if (std::string(test.what) != "its scale") {
            EXPECT_FALSE(HitsDownAt(0, 0, "Box")) << "the box must have left the origin";
        }
    }
}

TEST(PhysicsSync, AMoveBetweenStepsReachesTheNextQuery) {
    PhysicsTestScene scene;
    BoxCollider& box = PhysicsTestScene::StaticBox("Box", {0, 0, 0}, {1, 1, 1});
    scene.Steps(2);
    box.GetTransform().SetPosition({-15, 0, 5});
    // No step runs between the move and the query, so this call is what makes the query take in
    // the new place.
    PhysicsWorld::Current()->InvalidateQueries();  // as each frame does
    EXPECT_TRUE(HitsDownAt(-15, 5, "Box"));
    EXPECT_FALSE(HitsDownAt(0, 0, "Box"));
}

TEST(PhysicsSync, StillCollidersAreNotReadAgainOnceInPlace) {
    PhysicsTestScene scene;
    for (int i = 0; i < 50; ++i) {
        // Boxes 1 wide stand 3 apart at z = 40, so they touch neither each other nor the ball.
        PhysicsTestScene::StaticBox("Still" + std::to_string(i), {3.0f * i, 0, 40}, {1, 1, 1});
    }
    Rigidbody& ball = PhysicsTestScene::Ball("Ball", {0, 10, 0});
    ball.SetVelocity({1, 0, 0});
    scene.Steps(5);
    PhysicsWorld& world = *PhysicsWorld::Current();
    // Taken as the baseline: the ball flies without gravity or drag, so it is read in each step
    // and the counts below differ from this only by the still boxes.
    const std::size_t flying = world.ReadInLastSync();
    EXPECT_LE(flying, 2u) << "only the flying ball (body and collider) moved, of 52";

    auto& moved = *World::Current().FindObjectsOfType<BoxCollider>().front();
    moved.GetTransform().Translate({0, 1, 0});
    scene.Steps(1);
    EXPECT_EQ(world.ReadInLastSync(), flying + 1) << "one still box moved, so one more is read";
    scene.Steps(1);
    // Back to the baseline after one step, so a moved box is not kept on the list of things to
    // read.
    EXPECT_EQ(world.ReadInLastSync(), flying) << "and it is left alone again once in place";
}

TEST(PhysicsSync, ATeleportedBodyGoesOnFromWhereItWasPut) {
    PhysicsTestScene scene;
    Rigidbody& ball = PhysicsTestScene::Ball("Ball", {0, 10, 0});
    ball.SetVelocity({2, 0, 0});
    scene.Steps(10);
    // The body has flown ten steps by now and the simulation holds its own position for it; the
    // transform's new value has to win.
    ball.GetTransform().SetPosition({100, 10, 0});
    scene.Steps(1);
    const glm::vec3 at = ball.GetTransform().GetPosition();
    // The 0.04 is 2 m/s over one fixed step of 0.02 s.
    EXPECT_NEAR(at.x, 100.04f, 1e-3f) << "one step of 2 m/s on from where it was put";
    EXPECT_NEAR(ball.GetVelocity().x, 2.0f, 1e-4f) << "a teleport keeps the velocity";
}

TEST(PhysicsSync, AColliderMovedWithinItsBodyMovesWithTheBody) {
    PhysicsTestScene scene;
    Rigidbody& body = PhysicsTestScene::Ball("Body", {0, 10, 0});
    GameObject& arm = PhysicsTestScene::Object("Arm", {0, 10, 0});
    arm.GetTransform().SetParent(&body.GetTransform());
    arm.AddComponent<BoxCollider>().SetSize({1, 1, 1});
    scene.Steps(2);
    // Sphere and box both have their top at y = 10.5 here, so either may be the one the ray
    // reports.
    ASSERT_TRUE(HitsDownAt(0, 0, "Body") || HitsDownAt(0, 0, "Arm"));
    arm.GetTransform().SetLocalPosition({0, 0, 8});
    scene.Steps(1);
    // The ball's radius is 0.5, so at z = 8 only the arm can be hit. The body itself was not
    // moved, just its child's local place.
    EXPECT_TRUE(HitsDownAt(0, 8, "Arm")) << "the arm's new place in the body must arrive";
}

TEST(PhysicsSync, AColliderDestroyedAfterAMoveLeavesNothingBehindInTheStep) {
    PhysicsTestScene scene;
    BoxCollider& gone = PhysicsTestScene::StaticBox("Gone", {0, 0, 0}, {1, 1, 1});
    Rigidbody& ball = PhysicsTestScene::Ball("Ball", {0, 10, 0});
    scene.Steps(2);
    gone.GetTransform().SetPosition({5, 0, 0});
    ball.GetTransform().SetPosition({0, 12, 0});
    // Destroyed before any step has taken in the moves, while both objects still wait to be read.
    World::Current().Destroy(gone.GetGameObject());
    World::Current().Destroy(ball.GetGameObject());
    scene.Steps(2);  // the queued records must be gone with their colliders
    EXPECT_FALSE(HitsDownAt(5, 0, "Gone"));
    EXPECT_FALSE(HitsDownAt(0, 0, "Ball"));
}

}  // namespace
}  // namespace engine
