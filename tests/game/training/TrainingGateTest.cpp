// A gate notices a move through its opening, either way, and nothing beside, above or below it
// nor a move that stays on one side.

#include <gtest/gtest.h>

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "game/training/TrainingGate.h"
#include "tests/game/support/GameTestEngine.h"

namespace game::testing {
namespace {

TEST(TrainingGate, CountsAMoveThroughItsOpeningOnly) {
    GameTestEngine engine;
    // 10 m wide, 8 m high by default; standing at (100, 2, 50), its opening facing west.
    engine::GameObject& object = engine::GameObject::Create("Gate");
    object.GetTransform().SetPosition({100.0f, 2.0f, 50.0f});
    object.GetTransform().SetEulerAngles({0.0f, -90.0f, 0.0f});
    const TrainingGate& gate = object.AddComponent<TrainingGate>();

    struct Case {
        const char* what;
        glm::vec3 from;
        glm::vec3 to;
        bool crossed;
    };
    const Case cases[] = {
        {"through the middle, westwards", {101.0f, 6.0f, 50.0f}, {99.0f, 6.0f, 50.0f}, true},
        {"through the middle, eastwards", {99.0f, 6.0f, 50.0f}, {101.0f, 6.0f, 50.0f}, true},
        {"close by a pole, inside", {101.0f, 3.0f, 54.5f}, {99.0f, 3.0f, 54.5f}, true},
        {"on a slant through the opening", {103.0f, 9.0f, 47.0f}, {97.0f, 3.0f, 51.0f}, true},
        {"outside a pole", {101.0f, 6.0f, 55.5f}, {99.0f, 6.0f, 55.5f}, false},
        {"over the top", {101.0f, 10.5f, 50.0f}, {99.0f, 10.5f, 50.0f}, false},
        {"under the ground", {101.0f, 1.0f, 50.0f}, {99.0f, 1.0f, 50.0f}, false},
        {"along the gate's plane on one side", {101.0f, 6.0f, 40.0f}, {101.0f, 6.0f, 60.0f}, false},
        {"up to the gate and back", {102.0f, 6.0f, 50.0f}, {100.5f, 6.0f, 50.0f}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(gate.Crossed(c.from, c.to), c.crossed) << c.what;
    }
}

}  // namespace
}  // namespace game::testing
