/*
 * Checks that a grid of heights behaves as solid ground for rays and for falling balls. The
 * Heights helper samples a function into a flat list, SetHeights hands that list to the collider
 * with its sample counts and cell size, and the tests then query the physics world. The object's
 * position is the field's low corner, not its middle, so the tests shift the land by half its
 * width to centre it.
 */
#include "engine/physics/TerrainCollider.h"

#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTestScene.h"
#include "tests/support/ConsoleCapture.h"

namespace engine {
namespace {

using testing::ContactProbe;
using testing::PhysicsTestScene;

// samples x samples heights from h(x, z) in the field's own metres.
template <class F>
std::vector<float> Heights(int samples, float cell, F&& h) {
    // Rows run along x and follow each other along z, so sample (x, z) lands at index z * samples
    // + x. With the order swapped, the slope below would rise along z and its ray test would fail.
    std::vector<float> heights;
    for (int z = 0; z < samples; ++z) {
        for (int x = 0; x < samples; ++x) {
            heights.push_back(h(static_cast<float>(x) * cell, static_cast<float>(z) * cell));
        }
    }
    return heights;
}

TEST(TerrainCollider, RaysMeetTheHeightFieldWhereItsObjectPutsIt) {
    PhysicsTestScene scene;
    GameObject& land = PhysicsTestScene::Object("Land", {-4, 1, -4}, 8);
    auto& terrain = land.AddComponent<TerrainCollider>();
    // A slope rising a quarter metre per metre along x.
    terrain.SetHeights(9, 9, {1, 1}, Heights(9, 1.0f, [](float x, float) { return 0.25f * x; }));

    struct Case {
        float x, z;
    };
    // Nine samples one metre apart span 8 m, from -4 to 4 in the world. The points cover a spot on
    // a sample, places inside cells and one near a corner.
    for (const Case c : {Case{0, 0}, Case{-3.5f, 2.25f}, Case{3.9f, -3.9f}, Case{1.3f, 0.7f}}) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({c.x, 50, c.z}, {0, -1, 0}, 100, 1u << 8, hit))
            << c.x << ", " << c.z;
        // Adding 4 turns world x into field x, and the leading 1 is the object's height. At x =
        // -3.5 the surface lies at 1 + 0.25 * 0.5 = 1.125.
        const float expected = 1.0f + 0.25f * (c.x + 4.0f);
        EXPECT_NEAR(hit.point.y, expected, 1e-3f) << c.x << ", " << c.z;
        EXPECT_NEAR(hit.distance, 50.0f - expected, 1e-3f);
        // The surface normal is (-0.25, 1, 0) scaled to unit length, which makes its x about
        // -0.243.
        EXPECT_NEAR(hit.normal.x, -0.25f / std::sqrt(1.0f + 0.0625f), 1e-3f);
        EXPECT_EQ(hit.collider, &terrain);
    }
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({4.5f, 50, 0}, {0, -1, 0}, 100, 1u << 8, hit))
        << "the field ends at its last sample";
}

TEST(TerrainCollider, ABallComesToRestOnTheField) {
    PhysicsTestScene scene;
    GameObject& land = PhysicsTestScene::Object("Land", {-10, 0, -10});
    auto& terrain = land.AddComponent<TerrainCollider>();
    // The field is flat at height 2, so a ball of radius 0.5 rests with its centre at 2.5.
    terrain.SetHeights(11, 11, {2, 2}, Heights(11, 2.0f, [](float, float) { return 2.0f; }));
    auto& probe = land.AddComponent<ContactProbe>();
    Rigidbody& ball = PhysicsTestScene::Ball("Ball", {0.3f, 5, 0.7f}, 0.5f, 1.0f, true);
    scene.Seconds(3.0f);
    EXPECT_NEAR(ball.GetPosition().y, 2.5f, 0.03f);
    EXPECT_NEAR(glm::length(ball.GetVelocity()), 0.0f, 0.05f) << "at rest";
    // One entry is expected, so lying on the field for the rest of the time must not add another.
    EXPECT_EQ(probe.collisions, std::vector<std::string>{"Ball"});
}

TEST(TerrainCollider, AFieldWithoutEnoughHeightsTouchesNothing) {
    testing::ConsoleCapture console;
    PhysicsTestScene scene;
    auto& terrain = PhysicsTestScene::Object("Land", {0, 0, 0}).AddComponent<TerrainCollider>();
    // A 3 x 3 field needs nine heights and gets four.
    terrain.SetHeights(3, 3, {1, 1}, {0, 0, 0, 0});
    RaycastHit hit;
    // The ray aims at the middle of the 2 m wide field, where it would hit if the heights had been
    // accepted.
    EXPECT_FALSE(Physics::Raycast({1, 5, 1}, {0, -1, 0}, 100, Physics::kAllLayers, hit));
    EXPECT_TRUE(console.Contains("needs at least 2 x 2 samples and one height for each"));
}

}  // namespace
}  // namespace engine
