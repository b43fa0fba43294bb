/*
 * Drives agents over small baked levels and checks where they go, how fast, which way they face
 * and what they report. The tests share one pattern: build geometry, bake, spawn an agent, give it
 * a destination, then step frames until it arrives or a time limit passes. The bake comes before
 * the agent's first frame, because an update places the agent on the mesh and a route can be
 * computed only there. Where the path matters as well as its end, a callback passed to RunUntil
 * samples the transform during the run and keeps extremes, which are checked afterwards.
 */
#include "engine/navigation/NavMeshAgent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "tests/engine/navigation/NavigationTestScene.h"
#include "tests/support/ConsoleCapture.h"

namespace engine {
namespace {

using testing::NavigationTestScene;

// Distance in the ground plane, with height dropped, so a check on where an agent stopped does not
// mix in how high it stands.
float Flat(const glm::vec3& a, const glm::vec3& b) {
    return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
}

// Heading about the vertical in degrees, within -180 to 180. Passing x before z makes 0 mean
// facing +z and 90 facing +x: a forward of (1, 0, 0) gives atan2(1, 0), which is 90.
float YawDegrees(const Transform& transform) {
    const glm::vec3 forward = transform.Forward();
    return std::atan2(forward.x, forward.z) * 180.0f / 3.14159265f;
}

// Only the low slab inside the walkable level may be crossed. Height alone turns the 2 m box into
// a barrier, and the obstacle mark does the same for a slab low enough to step on.
TEST(NavMeshAgent, WalksAroundObstaclesToItsDestination) {
    struct Case {
        const char* name;
        float height;          // of a 4 x 4 m box on the way
        bool obstacleSurface;  // the box has a surface of its own, not walkable
        bool around;           // else straight over it
    };
    const Case cases[] = {
        {"a box marked as an obstacle", 2.0f, true, true},
        {"a tall box inside the walkable level", 2.0f, false, true},
        {"a low slab marked as an obstacle", 0.3f, true, true},
        {"a low slab inside the walkable level is a step", 0.3f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavigationTestScene scene;
        GameObject& level = GameObject::Create("Level");
        NavigationTestScene::MarkSurface(level, true);
        NavigationTestScene::Shape("Ground", PrimitiveType::Plane, {0, 0, 0}, {30, 1, 30},
                                   &level.GetTransform());
        GameObject& box =
            NavigationTestScene::Shape("Box", PrimitiveType::Box, {0, c.height / 2, 0},
                                       {4, c.height, 4}, &level.GetTransform());
        // The box is a child of the level, whose walkable surface covers it. A surface of its own
        // takes over for the box, so its top is no longer walkable.
        if (c.obstacleSurface) {
            NavigationTestScene::MarkSurface(box, false);
        }
        scene.Bake();
        // Starting at z = 0.2 with the goal at z = 0 makes the way round on the +z side slightly
        // shorter than the other.
        NavMeshAgent& agent = NavigationTestScene::Agent({-8, 0, 0.2f});
        agent.SetStoppingDistance(0.5f);
        const glm::vec3 goal(8, 0, 0);
        ASSERT_TRUE(agent.SetDestination(goal));

        // Starts far above any real distance so that the first sampled frame replaces it; the two
        // maxima start at zero for the same reason.
        float closestToBox = 1e9f;
        float widest = 0.0f;
        float highest = 0.0f;
        const bool arrived =
            scene.RunUntil([&] { return NavigationTestScene::Arrived(agent); }, 20.0f,
                           [&] {
                               const glm::vec3 p = agent.GetTransform().GetPosition();
                               // Distance from the box's footprint (2 m each way from the centre).
                               const float dx = std::max(std::abs(p.x) - 2.0f, 0.0f);
                               const float dz = std::max(std::abs(p.z) - 2.0f, 0.0f);
                               closestToBox = std::min(closestToBox, std::hypot(dx, dz));
                               widest = std::max(widest, std::abs(p.z));
                               highest = std::max(highest, p.y);
                           });
        ASSERT_TRUE(arrived) << "the agent reaches its goal within 20 s";
        const glm::vec3 end = agent.GetTransform().GetPosition();
        // The extra 0.05 m allows for stopping on a whole frame instead of exactly on the limit.
        EXPECT_LE(Flat(end, goal), 0.5f + 0.05f) << "halts within the stopping distance";
        EXPECT_NEAR(end.y, 0.0f, 0.01f) << "on the ground";
        if (c.around) {
            EXPECT_GT(closestToBox, 0.3f) << "keeps about its radius off the box all the way";
            // The box reaches 2 m to each side, so a centre that never got past |z| = 2 would have
            // crossed its footprint.
            EXPECT_GT(widest, 2.0f) << "went around the box";
            EXPECT_NEAR(highest, 0.0f, 0.01f) << "never on top of it";
        } else {
            EXPECT_LT(widest, 1.0f) << "straight on";
            // The peak must equal the slab's 0.3 m: less would mean the agent cut through it, more
            // that it floated.
            EXPECT_NEAR(highest, c.height, 0.01f) << "over the top of the step";
        }
    }
}

TEST(NavMeshAgent, FollowsTheHeightOfARamp) {
    // Flat, a 3 m climb over 10 m, then flat again, as a drawn mesh and as a terrain.
    const auto groundAt = [](float x) { return std::clamp(x, 0.0f, 10.0f) * 0.3f; };
    for (const bool terrain : {false, true}) {
        SCOPED_TRACE(terrain ? "terrain height field" : "mesh");
        NavigationTestScene scene;
        if (terrain) {
            // 31 by 11 samples at 1 m span x from -10 to 20 and z from -5 to 5, the same stretch
            // of x as the drawn profile.
            NavigationTestScene::Terrain({-10, 0, -5}, 31, 11, 1.0f, groundAt);
        } else {
            NavigationTestScene::Profile({{-10, 0}, {0, 0}, {10, 3}, {20, 3}});
        }
        scene.Bake();
        // Spawned half a metre above the ground; the height check below holds only if the agent is
        // set down on the surface at once.
        NavMeshAgent& agent = NavigationTestScene::Agent({-6, 0.5f, 0});
        agent.SetDestination({16, 3, 0});
        float worst = 0.0f;
        bool climbed = false;
        const bool arrived =
            scene.RunUntil([&] { return NavigationTestScene::Arrived(agent); }, 20.0f,
                           [&] {
                               const glm::vec3 p = agent.GetTransform().GetPosition();
                               // Keeps the largest vertical gap of the run, so a single frame off
                               // the surface on the slope or at either bend fails the test.
                               worst = std::max(worst, std::abs(p.y - groundAt(p.x)));
                               // Needs a sampled frame well inside the slope. Without it, the
                               // height check could pass without having tested sloped ground.
                               climbed = climbed || (p.x > 3.0f && p.x < 7.0f);
                           });
        ASSERT_TRUE(arrived);
        EXPECT_TRUE(climbed) << "the route runs over the ramp";
        EXPECT_LT(worst, 0.01f) << "the object stays on the surface, flat and sloped alike";
        EXPECT_NEAR(agent.GetTransform().GetPosition().y, 3.0f, 0.01f);
    }
}

TEST(NavMeshAgent, TheBaseOffsetLiftsTheObjectAboveTheMesh) {
    NavigationTestScene scene;
    NavigationTestScene::Ground(20);
    scene.Bake();
    // The spawn height of 3 m is not kept: the agent is put on the mesh at y = 0 and the offset is
    // added to that, which gives 0.75.
    NavMeshAgent& agent = NavigationTestScene::Agent({0, 3, 0});
    agent.SetBaseOffset(0.75f);
    scene.Frames(2);
    ASSERT_TRUE(agent.IsOnNavMesh()) << "a spawn point a little above the ground counts";
    EXPECT_NEAR(agent.GetTransform().GetPosition().y, 0.75f, 1e-4f);
}

TEST(NavMeshAgent, ADestinationOffTheMeshIsTakenToTheNearestPointOnIt) {
    struct Case {
        const char* name;
        glm::vec3 asked;
        glm::vec3 expected;  // the ground spans -10..10; its mesh ends some voxels inside that
        float tolerance;
    };
    // With ground edges at 10, the expected 9.2 allows for the strip the bake leaves out along the
    // border. The tolerance is wider for the edge cases, where that strip depends on voxel
    // rounding, and tight for the point straight above open ground.
    const Case cases[] = {
        {"beyond the edge", {25, 0, 3}, {9.2f, 0, 3}, 0.4f},
        {"high above the ground", {2, 15, -1}, {2, 0, -1}, 0.05f},
        {"below and beyond a corner", {-14, -6, -14}, {-9.2f, 0, -9.2f}, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavigationTestScene scene;
        NavigationTestScene::Ground(20);
        scene.Bake();
        NavMeshAgent& agent = NavigationTestScene::Agent({0, 0, 0});
        // Places the agent on the mesh first, so the destination read right after the request is
        // already the adjusted one and needs no further frame.
        scene.Frames(1);
        ASSERT_TRUE(agent.SetDestination(c.asked));
        const glm::vec3 taken = agent.GetDestination();
        EXPECT_LT(glm::distance(taken, c.expected), c.tolerance);
        EXPECT_NEAR(taken.y, 0.0f, 1e-4f) << "on the ground's surface";
        ASSERT_TRUE(scene.RunUntil([&] { return NavigationTestScene::Arrived(agent); }, 15.0f));
        EXPECT_LT(glm::distance(agent.GetTransform().GetPosition(), taken), 0.1f)
            << "it drives there and stops, even on the mesh's very edge";
    }
}

TEST(NavMeshAgent, AnAgentSpawnedOffTheMeshReportsOnceAndStandsStill) {
    NavigationTestScene scene;
    NavigationTestScene::Ground(20);
    scene.Bake();
    // Starts before the agent exists, so an error logged at any point of its life is counted.
    testing::ConsoleCapture console;
    NavMeshAgent& agent = NavigationTestScene::Agent({40, 0, 40}, "Stray");
    // This result goes unchecked because the agent has not been placed yet. Once placement has
    // failed, the same call must return false, as tested below.
    agent.SetDestination({0, 0, 0});
    scene.Frames(120);
    EXPECT_EQ(console.Count(LogKind::Error), 1) << "one error line, not one per frame";
    EXPECT_TRUE(console.Contains("Stray"));
    EXPECT_FALSE(agent.IsOnNavMesh());
    // Compared exactly: an agent that cannot be placed must not have its transform touched, not
    // even by a small height correction.
    EXPECT_EQ(agent.GetTransform().GetPosition(), glm::vec3(40, 0, 40));
    EXPECT_EQ(agent.GetVelocity(), glm::vec3(0.0f));
    EXPECT_FALSE(agent.SetDestination({1, 0, 1})) << "an agent off the mesh takes no route";
    scene.Frames(30);
    EXPECT_EQ(agent.GetTransform().GetPosition(), glm::vec3(40, 0, 40));
    EXPECT_EQ(console.Count(LogKind::Error), 1);

    // Failing to be placed is not final. A successful warp puts the agent on the mesh, after which
    // requests are accepted again.
    EXPECT_TRUE(agent.Warp({-3, 0, 2})) << "warped onto the mesh it can drive again";
    EXPECT_TRUE(agent.SetDestination({3, 0, 2}));
    EXPECT_TRUE(scene.RunUntil([&] { return NavigationTestScene::Arrived(agent); }, 10.0f));
    EXPECT_LT(Flat(agent.GetTransform().GetPosition(), {3, 0, 2}), 0.1f);
}

// Leaves out the bake, so there is no mesh at all. The outcome matches that of a stray agent: one
// error over ten frames and an unchanged position.
TEST(NavMeshAgent, ASceneWithoutAMeshLeavesItsAgentsStanding) {
    NavigationTestScene scene;
    testing::ConsoleCapture console;
    NavMeshAgent& agent = NavigationTestScene::Agent({1, 0, 1});
    agent.SetDestination({5, 0, 5});
    scene.Frames(10);
    EXPECT_EQ(console.Count(LogKind::Error), 1);
    EXPECT_EQ(agent.GetTransform().GetPosition(), glm::vec3(1, 0, 1));
}

TEST(NavMeshAgent, KeepsToItsSpeed) {
    for (const float speed : {2.0f, 6.0f}) {
        SCOPED_TRACE(speed);
        NavigationTestScene scene;
        NavigationTestScene::Ground(60);
        scene.Bake();
        NavMeshAgent& agent = NavigationTestScene::Agent({-25, 0, 0});
        agent.SetSpeed(speed);
        // High enough to reach full speed early: 6 m/s takes 0.3 s and about 0.9 m of the 25 m
        // that are measured.
        agent.SetAcceleration(20.0f);
        agent.SetDestination({25, 0, 0});
        // The first frame places the agent. Reading the start position after it keeps that
        // correction from being counted as motion.
        scene.Frames(1);
        glm::vec3 last = agent.GetTransform().GetPosition();
        float fastest = 0.0f;
        // Ends at x = 0, halfway along, so the velocity checked afterwards is cruising speed and
        // not the braking near the goal.
        scene.RunUntil([&] { return agent.GetTransform().GetPosition().x > 0.0f; }, 30.0f,
                       [&] {
                           const glm::vec3 now = agent.GetTransform().GetPosition();
                           // Speed is measured from the distance the object really moved in one
                           // frame, not from what the agent reports about itself.
                           fastest = std::max(
                               fastest, glm::distance(now, last) / NavigationTestScene::kFrame);
                           last = now;
                       });
        EXPECT_LE(fastest, speed * 1.01f) << "never faster than its speed";
        EXPECT_GE(fastest, speed * 0.95f) << "and up to it on a straight run";
        EXPECT_NEAR(glm::length(agent.GetVelocity()), speed, speed * 0.05f);
        EXPECT_GT(agent.GetVelocity().x, 0.0f) << "the velocity points along the motion";
    }
}

TEST(NavMeshAgent, TurnsTowardItsMotionAtItsAngularSpeed) {
    NavigationTestScene scene;
    NavigationTestScene::Ground(40);
    scene.Bake();
    NavMeshAgent& agent = NavigationTestScene::Agent({0, 0, 0});
    agent.SetAngularSpeed(90.0f);
    agent.SetDestination({15, 0, 0});  // due +x; the object faces +z
    float previous = YawDegrees(agent.GetTransform());
    float biggestStep = 0.0f;
    // A quarter turn at 90 degrees a second takes about one second, well inside the limit. The yaw
    // runs from 0 to 90, far from the jump at 180, so plain subtraction gives the true step.
    scene.RunUntil([&] { return std::abs(YawDegrees(agent.GetTransform()) - 90.0f) < 1.0f; }, 3.0f,
                   [&] {
                       const float yaw = YawDegrees(agent.GetTransform());
                       biggestStep = std::max(biggestStep, std::abs(yaw - previous));
                       previous = yaw;
                   });
    EXPECT_NEAR(YawDegrees(agent.GetTransform()), 90.0f, 1.0f) << "faces where it drives";
    EXPECT_LE(biggestStep, 90.0f * NavigationTestScene::kFrame + 0.01f)
        << "no faster than 90 degrees a second";
    EXPECT_NEAR(agent.GetTransform().Up().y, 1.0f, 1e-4f) << "turns about the vertical only";
}

TEST(NavMeshAgent, ADisabledAgentStandsStillAndGoesOnWhenEnabled) {
    NavigationTestScene scene;
    NavigationTestScene::Ground(40);
    scene.Bake();
    NavMeshAgent& agent = NavigationTestScene::Agent({-10, 0, 0});
    agent.SetDestination({10, 0, 0});
    scene.Frames(60);
    ASSERT_GT(agent.GetTransform().GetPosition().x, -9.0f) << "under way";
    agent.SetEnabled(false);
    // Read after disabling and compared exactly, so the agent may not coast on with the speed it
    // had.
    const glm::vec3 stopped = agent.GetTransform().GetPosition();
    scene.Frames(60);
    EXPECT_EQ(agent.GetTransform().GetPosition(), stopped);
    EXPECT_EQ(agent.GetVelocity(), glm::vec3(0.0f));
    EXPECT_FALSE(agent.HasPath());

    // No new destination is given here. The route was dropped while the agent was disabled, so
    // arriving shows that it is computed again from the kept destination.
    agent.SetEnabled(true);
    EXPECT_TRUE(scene.RunUntil([&] { return NavigationTestScene::Arrived(agent); }, 15.0f));
    EXPECT_LT(Flat(agent.GetTransform().GetPosition(), {10, 0, 0}), 0.1f)
        << "the destination is kept while disabled";
}

TEST(NavMeshAgent, ReportsItsRouteWhileDriving) {
    NavigationTestScene scene;
    NavigationTestScene::Ground(40);
    scene.Bake();
    NavMeshAgent& agent = NavigationTestScene::Agent({-10, 0, 0});
    EXPECT_FALSE(agent.HasPath());
    EXPECT_EQ(agent.GetRemainingDistance(), 0.0f);
    agent.SetDestination({10, 0, 0});
    EXPECT_TRUE(agent.PathPending()) << "not placed yet: the route comes with the next update";
    scene.Frames(2);
    EXPECT_TRUE(agent.HasPath());
    // The straight way from -10 to 10 is 20 m; the tolerance covers what the agent drives in the
    // first frames.
    EXPECT_NEAR(agent.GetRemainingDistance(), 20.0f, 0.5f);
    scene.Frames(120);
    const float where = agent.GetTransform().GetPosition().x;
    // On open ground the route is a straight line along x, so what remains is simply the goal's x
    // minus the current x.
    EXPECT_NEAR(agent.GetRemainingDistance(), 10.0f - where, 0.05f);
    // Drops the route at once but not the speed, which is why the agent gets 60 frames to slow
    // down.
    agent.ResetPath();
    scene.Frames(60);
    EXPECT_FALSE(agent.HasPath());
    EXPECT_EQ(agent.GetRemainingDistance(), 0.0f);
    EXPECT_LT(glm::length(agent.GetVelocity()), 0.01f) << "brakes to a halt";
    EXPECT_LT(agent.GetTransform().GetPosition().x, where + 1.0f)
        << "within its braking distance (3.5 m/s at 8 m/s² is 0.77 m)";
}

TEST(NavMeshAgent, MovingTheObjectByHandWarpsTheAgent) {
    NavigationTestScene scene;
    NavigationTestScene::Ground(40);
    scene.Bake();
    NavMeshAgent& agent = NavigationTestScene::Agent({-10, 0, 0});
    agent.SetDestination({10, 0, 0});
    scene.Frames(30);
    // Writes the transform directly instead of calling Warp. The next update has to notice the
    // difference and adopt it.
    agent.GetTransform().SetPosition({5, 0, 8});
    scene.Frames(1);
    EXPECT_LT(Flat(agent.GetTransform().GetPosition(), {5, 0, 8}), 0.2f)
        << "the crowd takes the new place instead of pulling the object back";
    // The destination outlives the jump: the agent drives from (5, 8) to (10, 0), about 9.4 m,
    // without being asked again.
    EXPECT_TRUE(scene.RunUntil([&] { return NavigationTestScene::Arrived(agent); }, 15.0f));
    EXPECT_LT(Flat(agent.GetTransform().GetPosition(), {10, 0, 0}), 0.1f);
}

}  // namespace
}  // namespace engine
