/*
 * Puts questions to the physics between frames: what a ray meets first, and which colliders touch
 * a sphere. The Physics functions are static and take no engine, so each test keeps a
 * PhysicsTestScene alive around its calls. Layers and trigger handling are varied to show what a
 * query leaves out. Two of the ray tests move bodies between queries, one through the transform
 * and a frame, the other through the Rigidbody with no frame at all.
 */
#include "engine/physics/PhysicsQueries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace engine {
namespace {

using testing::PhysicsTestScene;

// Valid for layers 0 to 31; a shift by 32 or more is undefined.
constexpr std::uint32_t Bit(int layer) {
    return 1u << layer;
}

TEST(Raycast, ReportsTheNearestHitWithinReachAndMask) {
    PhysicsTestScene scene;
    BoxCollider& wall = PhysicsTestScene::StaticBox("Wall", {0, 0, 10}, {2, 2, 2}, 3);
    PhysicsTestScene::StaticBox("Far", {0, 0, 20}, {2, 2, 2}, 4);
    // The trigger shares layer 3 with the wall and stands before it, its front face at 5 - 0.25 =
    // 4.75, so only the trigger setting decides which of the two is reported.
    BoxCollider& mist = PhysicsTestScene::StaticBox("Mist", {0, 0, 5}, {2, 2, 0.5f}, 3);
    mist.SetIsTrigger(true);

    // One query and its expected answer. The ray starts at the origin and runs along z, so
    // `distance` serves as the expected z of the hit point too.
    struct Case {
        const char* what;
        float maxDistance;
        std::uint32_t mask;
        QueryTriggers triggers;
        const char* hitName;  // null: no hit
        float distance;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {"the wall, through the trigger", 100, Physics::kAllLayers, QueryTriggers::Ignore, "Wall",
         9},
        {"the trigger first", 100, Physics::kAllLayers, QueryTriggers::Collide, "Mist", 4.75f},
        {"unlimited reach", inf, Physics::kAllLayers, QueryTriggers::Ignore, "Wall", 9},
        {"short of the wall", 8.9f, Physics::kAllLayers, QueryTriggers::Ignore, nullptr, 0},
        {"masked to the far layer", 100, Bit(4), QueryTriggers::Collide, "Far", 19},
        {"masked to an empty layer", 100, Bit(5), QueryTriggers::Collide, nullptr, 0},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        // The direction has length 2 on purpose: distances must come out in metres. Counted in
        // direction lengths, the wall would be at 4.5 instead of 9.
        const bool found =
            Physics::Raycast({0, 0, 0}, {0, 0, 2}, c.maxDistance, c.mask, hit, c.triggers);
        // ASSERT, because after a mismatch the lines below could read a hit that was never filled
        // in.
        ASSERT_EQ(found, c.hitName != nullptr) << c.what;
        if (!found) {
            continue;
        }
        EXPECT_EQ(hit.collider->GetGameObject().GetName(), c.hitName) << c.what;
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.what;
        EXPECT_NEAR(hit.point.z, c.distance, 1e-3f) << c.what;
        EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f) << c.what << ": facing the ray";
        EXPECT_EQ(hit.GetRigidbody(), nullptr) << c.what;
    }
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, 100, Physics::kAllLayers, hit))
        << "a ray needs a direction";
    // With the wall gone and triggers ignored, the ray passes two colliders on layer 3, though the
    // mask still includes that layer.
    wall.SetEnabled(false);
    ASSERT_TRUE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, 100, Bit(3) | Bit(4), hit,
                                 QueryTriggers::Ignore));
    EXPECT_EQ(hit.collider->GetGameObject().GetName(), "Far") << "a disabled wall is not there";
}

TEST(Raycast, FindsMovingBodiesWhereTheLastStepLeftThem) {
    PhysicsTestScene scene;
    Rigidbody& ball = PhysicsTestScene::Ball("Ball", {0, 10, 0}, 0.5f, 1.0f, true, 2);
    scene.Seconds(1.0f);
    const float y = ball.GetPosition().y;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 50, 0}, {0, -1, 0}, 100, Bit(2), hit));
    // The ray comes from above, so it meets the top of the ball, one radius over the centre.
    EXPECT_NEAR(hit.point.y, y + 0.5f, 1e-3f);
    EXPECT_EQ(hit.GetRigidbody(), &ball);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);

    // Moved by its transform in this frame: the next query sees it there.
    ball.GetTransform().SetPosition({0, 20, 0});
    scene.GetEngine().Step(0.001f);  // a frame without a fixed step
    // No fixed step has run since the move, so the new position must have reached the physics
    // without one.
    ASSERT_TRUE(Physics::Raycast({0, 50, 0}, {0, -1, 0}, 100, Bit(2), hit));
    EXPECT_NEAR(hit.point.y, 20.5f, 1e-3f);
}

TEST(Raycast, SeesBodiesPlacedThroughTheirRigidbodyBetweenQueries) {
    PhysicsTestScene scene;
    Rigidbody& a = PhysicsTestScene::Ball("A", {0, 10, 0}, 0.5f, 1.0f, false, 2);
    Rigidbody& b = PhysicsTestScene::Ball("B", {30, 10, 0}, 0.5f, 1.0f, false, 2);
    RaycastHit hit;
    // A first answer before anything moves: if a later query reused old positions, it would repeat
    // this one.
    ASSERT_TRUE(Physics::Raycast({0, 50, 0}, {0, -1, 0}, 100, Bit(2), hit));
    EXPECT_EQ(hit.GetRigidbody(), &a);

    // No step between the queries: each must see the pose just set.
    a.SetPosition({0, 20, 0});
    ASSERT_TRUE(Physics::Raycast({0, 50, 0}, {0, -1, 0}, 100, Bit(2), hit));
    EXPECT_NEAR(hit.point.y, 20.5f, 1e-3f);
    // Three changes to two bodies before the next query, so none of them may get lost or replace
    // another. Turning a ball does not move its surface, but it must not undo the position set
    // just before: the top is expected at 5 + 0.5.
    b.SetPosition({10, 0, 0});
    a.SetPosition({0, 5, 0});
    a.SetRotation(glm::angleAxis(0.5f, glm::vec3(0, 0, 1)));
    ASSERT_TRUE(Physics::Raycast({0, 50, 0}, {0, -1, 0}, 100, Bit(2), hit));
    EXPECT_NEAR(hit.point.y, 5.5f, 1e-3f);
    ASSERT_TRUE(Physics::Raycast({10, 50, 0}, {0, -1, 0}, 100, Bit(2), hit));
    EXPECT_EQ(hit.GetRigidbody(), &b);
    // The place b started from must be empty as well, not just its new place filled.
    EXPECT_FALSE(Physics::Raycast({30, 50, 0}, {0, -1, 0}, 100, Bit(2), hit)) << "b left";
}

// Most shapes are placed within about 0.2 m of the sphere's surface, inside or outside, so a test
// by bounding boxes or by centres would give a different list.
TEST(OverlapSphere, FindsTheCollidersThatTouchTheSphere) {
    PhysicsTestScene scene;
    // Around a sphere of radius 2 at the origin.
    PhysicsTestScene::StaticBox("BoxIn", {2.9f, 0, 0}, {2, 2, 2});    // face at 1.9
    PhysicsTestScene::StaticBox("BoxOut", {-3.2f, 0, 0}, {2, 2, 2});  // face at 2.2
    // Its bounding box overlaps the sphere's, its nearest corner is 2.55 away.
    PhysicsTestScene::StaticBox("Corner", {0, 2.8f, 2.8f}, {2, 2, 2});
    BoxCollider& turned = PhysicsTestScene::StaticBox("Turned", {0, 0, -3.3f}, {2, 2, 2});
    // Turned 45 degrees, an edge reaches to 3.3 - 1.414 = 1.89.
    turned.GetTransform().SetRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)));
    auto& capsule =
        PhysicsTestScene::Object("Capsule", {0, -3.4f, 0}).AddComponent<CapsuleCollider>();
    capsule.SetHeight(3.0f);                                                   // reaches up to -1.9
    // The centre is 1.2 × √3 = 2.08 from the origin, outside the sphere; the ball's own radius of
    // 0.1 brings its surface to 1.98.
    PhysicsTestScene::Ball("Ball", {1.2f, 1.2f, 1.2f}, 0.1f, 1.0f, false, 6);  // a body's child
    // Lies wholly inside the sphere without crossing its surface, and must still count as
    // touching.
    BoxCollider& cloud = PhysicsTestScene::StaticBox("Cloud", {0, 0, 0}, {1, 1, 1}, 7);
    cloud.SetIsTrigger(true);

    // Sorted, so the checks do not depend on the order in which the query returns its finds.
    const auto names = [](std::span<Collider* const> found) {
        std::vector<std::string> out;
        for (Collider* c : found) {
            out.push_back(c->GetGameObject().GetName());
        }
        std::sort(out.begin(), out.end());
        return out;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 2.0f)),
              (Names{"Ball", "BoxIn", "Capsule", "Cloud", "Turned"}));
    EXPECT_EQ(
        names(Physics::OverlapSphere({0, 0, 0}, 2.0f, Physics::kAllLayers, QueryTriggers::Ignore)),
        (Names{"Ball", "BoxIn", "Capsule", "Turned"}));
    // The mask alone picks these two. Cloud shows that triggers are included when no trigger
    // setting is passed.
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 2.0f, Bit(6) | Bit(7))),
              (Names{"Ball", "Cloud"}));
    EXPECT_TRUE(Physics::OverlapSphere({50, 0, 0}, 2.0f).empty());

    std::array<Collider*, 2> buffer{};
    // Five colliders match, but the result counts those written to the buffer, not those found.
    // Which two they are is left open; they only have to differ.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 2.0f, buffer), 2)
        << "no more than the buffer holds";
    EXPECT_NE(buffer[0], buffer[1]);
}

}  // namespace
}  // namespace engine
