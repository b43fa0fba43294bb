// The crowd steps at its own fixed rate whatever the frame rate, and the agents' objects are
// shown between its steps: smooth on fast frames, the same path on any frame rate, and a move by
// someone else between steps is kept.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/World.h"
#include "tests/engine/navigation/NavigationTestScene.h"

namespace engine {
namespace {

using testing::NavigationTestScene;

// Walks an agent from (-15, 0, 0) toward (15, 0, 0) for `seconds` on frames of `frame` seconds;
// answers the object's position after every frame.
std::vector<glm::vec3> Walk(NavigationTestScene& scene, float frame, float seconds) {
    NavigationTestScene::Ground(40);
    scene.Bake();
    NavMeshAgent& agent = NavigationTestScene::Agent({-15, 0, 0});
    agent.SetDestination({15, 0, 0});
    std::vector<glm::vec3> shown;
    const int frames = static_cast<int>(seconds / frame + 0.5f);
    for (int i = 0; i < frames; ++i) {
        scene.GetEngine().Step(frame);
        shown.push_back(agent.GetTransform().GetPosition());
    }
    return shown;
}

TEST(CrowdRate, StepsAtItsOwnRateWhateverTheFrameRate) {
    for (const float fps : {144.0f, 120.0f, 60.0f, 50.0f, 30.0f, 24.0f}) {
        SCOPED_TRACE(fps);
        NavigationTestScene scene;
        const float rate = scene.Navigation().Crowd().rate;
        Walk(scene, 1.0f / fps, 0.1f);  // placed and under way
        const long long before = scene.Navigation().CrowdSteps();
        for (int i = 0; i < static_cast<int>(fps * 2.0f); ++i) {
            scene.GetEngine().Step(1.0f / fps);
        }
        EXPECT_NEAR(static_cast<double>(scene.Navigation().CrowdSteps() - before), 2.0 * rate, 1.0)
            << "two seconds of game time are the same number of crowd steps";
    }
}

TEST(CrowdRate, FastFramesShowEvenMotionBetweenSteps) {
    NavigationTestScene scene;
    const std::vector<glm::vec3> shown = Walk(scene, 1.0f / 120.0f, 4.0f);
    // Cruising, from 2 s to 4 s: every frame moves about the same way.
    float least = 1e9f;
    float most = 0.0f;
    for (std::size_t i = 240; i < shown.size(); ++i) {
        const float moved = glm::distance(shown[i], shown[i - 1]);
        least = std::min(least, moved);
        most = std::max(most, moved);
    }
    EXPECT_GT(least, 0.0f) << "no frame stands still while the crowd has not stepped";
    EXPECT_LT(most, least * 1.05f) << "frames between steps move as far as those with one";
    EXPECT_GT(shown.back().x, shown[240].x + 5.0f) << "the agent drives on";
}

TEST(CrowdRate, TheRouteIsTheSameOnAnyFrameRateThatDividesTheStep) {
    // One engine at a time: each is the current one while it lives.
    const auto walk = [](float frame) {
        NavigationTestScene scene;
        return Walk(scene, frame, 3.0f);
    };
    const std::vector<glm::vec3> at120 = walk(1.0f / 120.0f);
    const std::vector<glm::vec3> at30 = walk(1.0f / 30.0f);
    ASSERT_EQ(at120.size(), 4 * at30.size());
    for (std::size_t i = 0; i < at30.size(); i += 10) {
        EXPECT_LT(glm::distance(at120[4 * i + 3], at30[i]), 1e-3f)
            << "the same crowd steps, so the same place at the same game time, frame " << i;
    }
}

TEST(CrowdRate, AnObjectMovedBetweenStepsStaysWhereItWasPut) {
    NavigationTestScene scene;
    Walk(scene, 1.0f / 120.0f, 1.0f);
    NavMeshAgent& agent = *World::Current().FindObjectsOfType<NavMeshAgent>().front();
    scene.GetEngine().Step(1.0f / 120.0f);  // between two crowd steps
    agent.GetTransform().SetPosition({0, 0, 10});
    scene.GetEngine().Step(1.0f / 120.0f);
    EXPECT_LT(glm::distance(agent.GetTransform().GetPosition(), glm::vec3(0, 0, 10)), 0.2f)
        << "the move is taken as a warp, not undone by the frames that follow";
    for (int i = 0; i < 60; ++i) {
        scene.GetEngine().Step(1.0f / 120.0f);
    }
    EXPECT_LT(glm::distance(agent.GetTransform().GetPosition(), glm::vec3(0, 0, 10)), 3.0f)
        << "and it drives on from there";
}

}  // namespace
}  // namespace engine
