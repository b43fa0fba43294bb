/*
 * Puts enemy vehicles into a simulated world and checks their outline, their reaction to the two
 * kinds of charge and the wreck they leave. Each test builds its own EnemyRig, gets a vehicle or
 * wreck into the world, then advances time with Seconds or Frames before reading the result. Most
 * vehicles come from the spawner; two tests read bare object trees from JSON instead, to control
 * exactly which components and children exist. A destroying charge passes from the enemy to its
 * wreck: the intact body is hidden, the wreck shown with the vehicle's motion, and loose parts are
 * thrown off it.
 */
#include "game/enemies/VehicleController.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/Json.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LodGroup.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "game/enemies/VehicleDestroyed.h"
#include "tests/game/enemies/EnemyRig.h"
#include "tests/support/ConsoleCapture.h"

namespace game::testing {
namespace {

// Long enough that the truck cannot arrive during a test: at 6 m/s, the four seconds driven below
// cover at most 24 of the 60 m.
const std::vector<glm::vec3> kLine = {{0, 0, 0}, {60, 0, 0}};

// The route has to be registered before Setup and SpawnEnemies, which work from it. The returned
// reference is whichever EnemyBase the world finds, so this suits a rig with a single enemy. An
// empty route with speed 0 gives a standing truck.
EnemyBase& SpawnTruck(EnemyRig& rig, const std::vector<glm::vec3>& route, float speed) {
    EnemyRig::Route(EnemyId::Truck, {0, 0, 0}, route, false, speed);
    rig.Setup();
    rig.Enemies().SpawnEnemies();
    return *engine::World::Current().FindObjectOfType<EnemyBase>();
}

TEST(EnemyOutline, FollowsTheStrikeDroneDistanceEveryHalfSecond) {
    EnemyRig rig;  // Easy: outline within 120 m
    EnemyBase& truck = SpawnTruck(rig, {}, 0.0f);
    auto* outline = truck.GetComponent<engine::Outline>();
    ASSERT_NE(outline, nullptr);
    EXPECT_FALSE(outline->IsEnabled());

    PositionDrone drone;
    // With the truck at the origin this is 150 m over the ground and about 158 m in a straight
    // line, beyond the 120 m limit by either measure.
    drone.MoveTo({0, 50, 150});
    rig.Drones().Launch(drone);
    rig.Seconds(1.0f);
    EXPECT_FALSE(outline->IsEnabled()) << "150 m away is out of range";

    drone.MoveTo({0, 0, 110});
    // A frame is 0.02 s, so 0.52 s is one frame more than the half-second interval. One distance
    // check must fall inside the wait, wherever in its interval the move happened.
    rig.Seconds(0.52f);
    EXPECT_TRUE(outline->IsEnabled()) << "on within half a second of coming in range";
    std::vector<engine::MeshRenderer*> parts;
    outline->CollectParts(parts);
    EXPECT_FALSE(parts.empty()) << "the truck's shown meshes to draw it around";

    // Only one metre past the limit, so an outline that lingers beyond its range would fail here.
    drone.MoveTo({0, 0, 121});
    rig.Seconds(0.52f);
    EXPECT_FALSE(outline->IsEnabled()) << "off within half a second of leaving";

    // Brings the outline back on first; without that, the check after Lose would pass on an
    // outline that was already off.
    drone.MoveTo({0, 0, 10});
    rig.Seconds(0.52f);
    ASSERT_TRUE(outline->IsEnabled());
    // No frame runs between this call and the check, so the switch-off has to come from losing the
    // drone and not from the next periodic distance check.
    rig.Drones().Lose();
    EXPECT_FALSE(outline->IsEnabled()) << "off at once when the drone is gone";
}

TEST(EnemyOutline, RangeComesFromTheDifficulty) {
    EnemyRig rig;
    // Chosen before the truck is spawned, so the shorter range is already in force when the drone
    // first appears.
    rig.Difficulty().SelectGameDifficulty(GameDifficultyId::Hard);  // 25 m
    EnemyBase& truck = SpawnTruck(rig, {}, 0.0f);
    PositionDrone drone;
    // 30 m lies within the 120 m of Easy but outside the 25 m of Hard, so an outline that ignored
    // the difficulty would be on here.
    drone.MoveTo({0, 0, 30});
    rig.Drones().Launch(drone);
    rig.Seconds(1.0f);
    EXPECT_FALSE(truck.GetComponent<engine::Outline>()->IsEnabled());
    drone.MoveTo({0, 0, 20});
    rig.Seconds(0.52f);
    EXPECT_TRUE(truck.GetComponent<engine::Outline>()->IsEnabled());
}

TEST(VehicleController, OnlyTheAntiTankChargeBreaksAVehicle) {
    EnemyRig rig;
    EnemyBase& truck = SpawnTruck(rig, kLine, 6.0f);
    // Gets the truck up to speed, so that the distance driven after the harmless charge and the
    // velocity read later both mean something.
    rig.Seconds(3.0f);
    const glm::vec3 before = truck.GetTransform().GetPosition();

    truck.Explode(AmmunitionId::OG7);
    rig.Seconds(1.0f);
    EXPECT_FALSE(truck.IsDestroyed());
    // A second at 6 m/s covers about 6 m; the limit of 2 m leaves room for the agent's handling
    // while still ruling out a stopped truck.
    EXPECT_GT(glm::distance(truck.GetTransform().GetPosition(), before), 2.0f) << "keeps driving";
    EXPECT_FALSE(truck.GetGameObject().Find("Wreck")->ActiveSelf());

    const auto* agent = truck.GetComponent<engine::NavMeshAgent>();
    // Copied before the destroying hit, because that hit disables the agent. The assertion that
    // follows keeps the later comparison from passing on a speed near zero.
    const glm::vec3 velocity = agent->GetVelocity();
    ASSERT_GT(glm::length(velocity), 1.0f);
    truck.Explode(AmmunitionId::PG7VS);
    EXPECT_TRUE(truck.IsDestroyed());
    EXPECT_FALSE(agent->IsEnabled());
    EXPECT_FALSE(truck.GetGameObject().Find("Body")->ActiveSelf()) << "intact model hidden";
    engine::GameObject* wreck = truck.GetGameObject().Find("Wreck");
    ASSERT_TRUE(wreck->ActiveSelf());
    rig.Frames(1);
    const glm::vec3 carried = wreck->GetComponent<engine::Rigidbody>()->GetVelocity();
    // The vertical part is dropped because gravity and the blast change it. The dot product
    // measures the wreck's motion along the old heading: for a truck at 6 m/s along x the limit is
    // 0.5 * 36 = 18, so the wreck must keep more than 3 m/s in that direction.
    EXPECT_GT(glm::dot(glm::vec3(carried.x, 0, carried.z), velocity),
              0.5f * glm::dot(velocity, velocity))
        << "the wreck carries on with the vehicle's motion";

    // A second destroying charge on a broken vehicle must not move the enemy object again. The
    // enemy's own transform is measured, not the wreck's, which has its own body and may still
    // slide.
    const glm::vec3 parked = truck.GetTransform().GetPosition();
    truck.Explode(AmmunitionId::PG7VS);
    rig.Seconds(1.0f);
    EXPECT_LT(glm::distance(truck.GetTransform().GetPosition(), parked), 0.01f);
}

TEST(VehicleController, ReportsItsKindForTheFirstChargeContactOnly) {
    EnemyRig rig;
    EnemyBase& truck = SpawnTruck(rig, {}, 0.0f);
    // The report belongs to the first contact, not to the destruction: this charge leaves the
    // truck whole and still uses the report up, so the charge that destroys it afterwards yields
    // None.
    truck.Explode(AmmunitionId::OG7);
    EXPECT_EQ(truck.TakeHitReport(), EnemyId::Truck);
    truck.Explode(AmmunitionId::PG7VS);
    EXPECT_EQ(truck.TakeHitReport(), EnemyId::None) << "a second contact does not count again";
    EXPECT_TRUE(truck.IsDestroyed());
}

// A template without its model or wreck says so once and still breaks cleanly when hit.
TEST(VehicleController, WithoutModelOrWreckStillBreaksAndStops) {
    EnemyRig rig;
    rig.Setup();
    // Has to exist before the tree is read, since both messages are expected as soon as Read
    // returns.
    engine::testing::ConsoleCapture console;
    // nlohmann::json turns a brace list of pairs that start with a string into an object, and
    // other lists into arrays. The extra braces round each "$type" pair therefore make
    // "components" an array of one-member objects.
    const nlohmann::json tree = {
        {"name", "Bare"},
        {"components", {{{"$type", "VehicleController"}}, {{"$type", "NavMeshAgent"}}}}};
    engine::World& world = engine::World::Current();
    engine::GameObject* bare =
        engine::ObjectTree::Read(world, tree, world.ActiveScene(), "Test/Bare.json", true);
    ASSERT_NE(bare, nullptr);
    EXPECT_TRUE(console.Contains("LODGroup not found"));
    EXPECT_TRUE(console.Contains("VehicleDestroyed not found"));
    auto* vehicle = bare->GetComponent<VehicleController>();
    // No spawner is involved here, so the test passes the kind, speed and empty route itself
    // before the first frame runs.
    vehicle->Construct(EnemyId::Truck, false, 3.0f, {});
    rig.Frames(2);
    vehicle->Explode(AmmunitionId::PG7VS);
    EXPECT_TRUE(vehicle->IsDestroyed());
    EXPECT_FALSE(bare->GetComponent<engine::NavMeshAgent>()->IsEnabled());
    rig.Frames(2);
    // Comparing the whole list means that a missing report and a repeated one both fail.
    EXPECT_EQ(rig.Drones().Scout().added, std::vector<EnemyId>{EnemyId::Truck});
}

// Every loose part comes off with chance 100 and none with 0; optional parts likewise show.
TEST(VehicleDestroyed, ChancesDecideLooseAndShownParts) {
    struct Case {
        int chance;
        bool loose;
        bool shown;
    };
    // 100 and 0 are the two chances whose outcome is certain, so the test needs no fixed random
    // seed. Each case gets a fresh rig, as a truck can be broken only once.
    for (const Case c : {Case{100, true, true}, Case{0, false, false}}) {
        SCOPED_TRACE(c.chance);
        EnemyRig rig;
        EnemyBase& truck = SpawnTruck(rig, {}, 0.0f);
        auto* wreck = truck.GetComponentInChildren<VehicleDestroyed>(true);
        ASSERT_NE(wreck, nullptr);
        // Set before the hit, because the chances are drawn when the wreck breaks up. The zero
        // ranges take the random sideways part out of the throw.
        const std::string chances = "{\"_movingChance\": " + std::to_string(c.chance) +
                                    ", \"_disableChance\": " + std::to_string(c.chance) +
                                    ", \"_randomRangeX\": [0, 0], \"_randomRangeZ\": [0, 0]}";
        ASSERT_TRUE(engine::FromJsonText(chances, *wreck));
        // Keyed by object address and not by place in the hierarchy, because a loose part changes
        // its parent before it is looked up again.
        std::vector<std::pair<engine::GameObject*, glm::vec3>> starts;
        for (engine::Transform* part : wreck->GetTransform().Children()) {
            starts.emplace_back(&part->GetGameObject(), part->GetPosition());
        }
        truck.Explode(AmmunitionId::PG7VS);
        rig.Seconds(0.5f);
        // An object that was not a child of the wreck at the start counts as unmoved, which fails
        // the "thrown off" check instead of hiding the surprise. Both returns must be float, as
        // the lambda's return type is deduced from them.
        const auto movedBy = [&](const engine::GameObject& object) {
            for (const auto& [start, at] : starts) {
                if (start == &object) {
                    return glm::distance(object.GetTransform().GetPosition(), at);
                }
            }
            return 0.0f;
        };
        int loose = 0;
        int optional = 0;
        // A loose part leaves the wreck's body and stays with the enemy.
        for (engine::Transform* holder : {&truck.GetTransform(), &wreck->GetTransform()}) {
            for (engine::Transform* part : holder->Children()) {
                engine::GameObject& object = part->GetGameObject();
                SCOPED_TRACE(object.GetName());
                // rfind with position 0 can match only at the very start of the name, so this is a
                // prefix test: "Loose1" passes, "PartLoose" does not.
                if (object.GetName().rfind("Loose", 0) == 0) {
                    ++loose;
                    EXPECT_EQ(holder == &truck.GetTransform(), c.loose);
                    auto* body = object.GetComponent<engine::Rigidbody>();
                    // A part has a body of its own only once it is loose. With chance 0 a null
                    // pointer is the expected result, so the check below is still needed after
                    // this assertion.
                    ASSERT_EQ(body != nullptr, c.loose);
                    if (body != nullptr) {
                        EXPECT_GT(movedBy(object), 0.1f) << "thrown off";
                    }
                } else if (object.GetName().rfind("Optional", 0) == 0) {
                    ++optional;
                    // Chance 100 in `_disableChance` leaves the optional parts active and chance 0
                    // leaves them inactive; keep that direction in mind when editing templates.
                    EXPECT_EQ(object.ActiveSelf(), c.shown);
                }
            }
        }
        // Guards against an empty pass: if the template's parts were renamed, the loops above
        // would check nothing.
        EXPECT_GT(loose, 0);
        EXPECT_GT(optional, 0);
    }
}

// A part clear of the hull, thrown with a zero sideways range: straight up.
TEST(VehicleDestroyed, ZeroRangeThrowsStraightUpAndStandingWrecksKeepStill) {
    EnemyRig rig;
    rig.Setup();
    // The part sits 3 m above the hull's centre, so their colliders do not touch and the throw is
    // not deflected. The mass of 1000 belongs to the wreck's own body, not to the part.
    const nlohmann::json tree = {{"name", "Wreck"},
                                 {"transform", {{"position", {0, 1, 0}}}},
                                 {"components",
                                  {{{"$type", "Rigidbody"}, {"mass", 1000}},
                                   {{"$type", "VehicleDestroyed"},
                                    {"_explosionForce", 6},
                                    {"_randomRangeX", {0, 0}},
                                    {"_randomRangeZ", {0, 0}},
                                    {"_movingChance", 100},
                                    {"_randomMovingParts", {"Part"}}}}},
                                 {"children",
                                  {{{"name", "Hull"}, {"components", {{{"$type", "BoxCollider"}}}}},
                                   {{"name", "Part"},
                                    {"transform", {{"position", {0, 3, 0}}}},
                                    {"components", {{{"$type", "BoxCollider"}}}}}}}};
    engine::World& world = engine::World::Current();
    engine::GameObject* wreck =
        engine::ObjectTree::Read(world, tree, world.ActiveScene(), "Test/Wreck.json", true);
    ASSERT_NE(wreck, nullptr);
    // Looked up before the wreck breaks, since a part that comes loose does not stay among the
    // wreck's children.
    engine::GameObject* part = wreck->Find("Part");
    wreck->GetComponent<VehicleDestroyed>()->VehicleDestroy(glm::vec3(0.0f));
    rig.Frames(1);
    auto* body = part->GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    const glm::vec3 v = body->GetVelocity();
    // An impulse of 6 on 1 kg gives 6 m/s upward, and one 0.02 s frame of gravity takes about 0.2
    // m/s away, leaving roughly 5.8 m/s.
    EXPECT_NEAR(v.y, 6.0f - 9.81f * EnemyRig::kFrame, 0.1f) << "impulse 6 on a body of 1 kg";
    EXPECT_NEAR(v.x, 0.0f, 1e-3f);
    EXPECT_NEAR(v.z, 0.0f, 1e-3f);
    const glm::vec3 hull = wreck->GetComponent<engine::Rigidbody>()->GetVelocity();
    // Only the horizontal speed is compared, because gravity already pulls the wreck down during
    // the frame.
    EXPECT_NEAR(glm::length(glm::vec2(hull.x, hull.z)), 0.0f, 1e-3f)
        << "a standing vehicle's wreck gets no extra velocity";
}

}  // namespace
}  // namespace game::testing
