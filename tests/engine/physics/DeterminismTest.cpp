// The physics runs on fixed steps only: the same forces give the same flight at any frame rate.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/engine/physics/PhysicsTestScene.h"

namespace engine {
namespace {

using testing::FixedAction;
using testing::PhysicsTestScene;

// Flies the same crate through the same scene at three frame rates and compares the flights step
// by step. Fly builds an engine of its own per run and records poses from a FixedUpdate callback,
// so the sample index counts fixed steps, not frames, and equal indices can be compared directly.
// The forces depend on fixed time alone, which gives every run the same input.
struct Sample {
    glm::vec3 position;
    glm::quat rotation;
};

// Ten seconds of a pushed and twisted box bouncing over a floor and off a wall, sampled after
// every step.
std::vector<Sample> Fly(float frameTime) {
    PhysicsTestScene scene;
    PhysicsTestScene::StaticBox("Floor", {0, -0.5f, 0}, {200, 1, 200});
    PhysicsTestScene::StaticBox("Wall", {6, 2, 0}, {1, 4, 10});
    GameObject& crate = PhysicsTestScene::Object("Crate", {0, 2, 0});
    crate.AddComponent<BoxCollider>().SetSize({0.6f, 0.3f, 0.9f});
    auto& body = crate.AddComponent<Rigidbody>();
    body.SetMass(1.5f);
    body.SetLinearDrag(0.3f);
    std::vector<Sample> samples;
    auto& pilot = crate.AddComponent<FixedAction>();
    pilot.action = [&] {
        const auto t = static_cast<float>(Time::FixedTime());
        body.AddRelativeForce({2.0f * std::sin(t), 16.0f + 4.0f * std::cos(3.0f * t), 3.0f});
        body.AddRelativeTorque({0.05f * std::sin(2.0f * t), 0.1f, 0.0f});
        samples.push_back({body.GetPosition(), body.GetRotation()});
    };
    // The margin absorbs rounding in the summed frame times; a total just under 10 would otherwise
    // cost one more frame.
    while (Time::GameTime() < 10.0 - 1e-6) {
        scene.GetEngine().Step(frameTime);
    }
    // The callback delivers 500 samples, one per fixed step; this closing pose makes 501.
    samples.push_back({body.GetPosition(), body.GetRotation()});
    return samples;
}

TEST(PhysicsDeterminism, SameForcesGiveTheSameFlightAtEveryFrameRate) {
    const std::vector<Sample> reference = Fly(1.0f / 60.0f);
    ASSERT_EQ(reference.size(), 501u) << "500 steps of 0.02 s in 10 s";
    const float travelled = glm::length(reference.back().position - reference.front().position);
    ASSERT_GT(travelled, 3.0f) << "the crate must really fly for the comparison to mean much";
    // At 30 frames a second a frame holds one or two fixed steps, at 120 many frames hold none.
    for (const float frameTime : {1.0f / 30.0f, 1.0f / 120.0f}) {
        const std::vector<Sample> other = Fly(frameTime);
        ASSERT_EQ(other.size(), reference.size()) << "frame time " << frameTime;
        float worst = 0.0f;
        for (std::size_t i = 0; i < other.size(); ++i) {
            worst = std::max(worst, glm::length(other[i].position - reference[i].position));
            // A quaternion and its negative are the same rotation, hence the absolute value. The
            // tolerance allows an angle of about 0.003 rad.
            ASSERT_NEAR(std::abs(glm::dot(other[i].rotation, reference[i].rotation)), 1.0f, 1e-6f)
                << "frame time " << frameTime << ", step " << i;
        }
        EXPECT_LT(worst, 0.01f) << "frame time " << frameTime;
        EXPECT_LT(glm::length(other.back().position - reference.back().position), 0.01f)
            << "frame time " << frameTime << ": within a centimetre after 10 s";
    }
}

}  // namespace
}  // namespace engine
