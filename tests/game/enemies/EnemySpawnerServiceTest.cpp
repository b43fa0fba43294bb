/*
 * These tests place spawn points through the rig, run the spawner once and compare three views of
 * the result: the spawner's own count, the enemies found below the points, and the ids the scout
 * drone recorded. They cover the normal case, the choice by difficulty, a point without data and
 * an empty scene. The last test creates no enemies and inspects the catalogue's templates
 * directly. Each rig is a world of its own, so nothing carries over between tests.
 */
#include "game/enemies/EnemySpawnerService.h"

#include <gtest/gtest.h>

#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/TypeRegistry.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/LodGroup.h"
#include "engine/render/Outline.h"
#include "framework/core/ResourcesExtensions.h"
#include "game/enemies/EnemySpawnPoint.h"
#include "game/enemies/EnemyStaticData.h"
#include "game/enemies/VehicleController.h"
#include "game/enemies/VehicleDestroyed.h"
#include "tests/game/enemies/EnemyRig.h"
#include "tests/support/ConsoleCapture.h"

namespace game::testing {
namespace {

constexpr int kEnemyLayer = 11;

// Returns the enemies in the order of the points passed in. A point without an enemy is skipped
// and leaves no gap, so pairing the two lists by index is valid only when their sizes match.
std::vector<EnemyBase*> SpawnedUnder(const std::vector<EnemySpawnPoint*>& points) {
    std::vector<EnemyBase*> enemies;
    for (EnemySpawnPoint* point : points) {
        if (EnemyBase* enemy = point->GetComponentInChildren<EnemyBase>()) {
            enemies.push_back(enemy);
        }
    }
    return enemies;
}

// Three trucks share one kind, so the test also shows that enemies are made per point and not per
// kind.
TEST(EnemySpawnerService, CreatesOneEnemyAtEveryPointAndRegistersEachOnce) {
    EnemyRig rig;
    EnemyRig::Route(EnemyId::Truck, {-20, 0, 0}, {}, false, 4.0f);
    EnemyRig::Route(EnemyId::Truck, {0, 0, 0}, {}, false, 4.0f);
    EnemyRig::Route(EnemyId::MediumTank, {20, 0, 0}, {}, false, 4.0f);
    EnemyRig::Route(EnemyId::Truck, {40, 0, 0}, {}, false, 4.0f);
    rig.Setup();
    ASSERT_EQ(rig.Enemies().SpawnPointCount(), 4u);

    rig.Enemies().SpawnEnemies();

    const auto points = engine::World::Current().FindObjectsOfType<EnemySpawnPoint>();
    const std::vector<EnemyBase*> enemies = SpawnedUnder(points);
    // Has to hold before the loop, which pairs enemies and points by index.
    ASSERT_EQ(enemies.size(), 4u);
    std::vector<EnemyId> expected;
    for (std::size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE(i);
        expected.push_back(points[i]->EnemyId());
        EXPECT_EQ(enemies[i]->EnemyId(), points[i]->EnemyId());
        EXPECT_LT(glm::distance(enemies[i]->GetTransform().GetPosition(),
                                points[i]->GetTransform().GetPosition()),
                  0.01f);
        EXPECT_FALSE(enemies[i]->IsDestroyed());
    }
    // The expected ids were gathered in the order the world lists the points, so this also
    // requires the spawner to work through them in that order.
    EXPECT_EQ(rig.Drones().Scout().added, expected) << "in spawn order, once each";

    rig.Seconds(1.0f);
    for (EnemyBase* enemy : enemies) {
        // The enemy's parent is its spawn point, so this measures how far it has drifted from its
        // start. The limit is wider than the 0.01 at creation, leaving room for the agent to
        // settle.
        EXPECT_LT(glm::distance(enemy->GetTransform().GetPosition(),
                                enemy->GetTransform().GetParent()->GetPosition()),
                  0.05f)
            << "an enemy without waypoints stands still";
    }
}

// The truck names no difficulty and so takes part in all three, the tank in Normal and Hard, the
// buggy in Hard alone. Normal therefore gives two points and two enemies.
TEST(EnemySpawnerService, OnlyThePointsThatTakePartInTheDifficultyPlayedCreateTheirEnemies) {
    struct Case {
        GameDifficultyId difficulty;
        std::vector<EnemyId> spawned;
    };
    const Case cases[] = {
        {GameDifficultyId::Easy, {EnemyId::Truck}},
        {GameDifficultyId::Normal, {EnemyId::Truck, EnemyId::MediumTank}},
        {GameDifficultyId::Hard, {EnemyId::Truck, EnemyId::MediumTank, EnemyId::Buggy}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::EnumToString(c.difficulty));
        EnemyRig rig;
        // Replaces the rig's Easy before Setup, since the points are filtered by the time Setup
        // returns.
        rig.Difficulty().SelectGameDifficulty(c.difficulty);
        EnemyRig::Route(EnemyId::Truck, {-20, 0, 0}, {}, false, 4.0f);
        EnemyRig::Route(EnemyId::MediumTank, {0, 0, 0}, {}, false, 4.0f, {"Normal", "Hard"});
        EnemyRig::Route(EnemyId::Buggy, {20, 0, 0}, {}, false, 4.0f, {"Hard"});
        rig.Setup();
        // The count covers only points that take part, not every point in the scene.
        EXPECT_EQ(rig.Enemies().SpawnPointCount(), c.spawned.size());
        rig.Enemies().SpawnEnemies();
        EXPECT_EQ(rig.Drones().Scout().added, c.spawned);
        EXPECT_EQ(
            SpawnedUnder(engine::World::Current().FindObjectsOfType<EnemySpawnPoint>()).size(),
            c.spawned.size());
    }
}

TEST(EnemySpawnerService, APointWithoutCatalogueEntryCreatesNothing) {
    EnemyRig rig;
    EnemyRig::Route(EnemyId::None, {0, 0, 0}, {}, false, 4.0f);
    rig.Setup();
    // Capturing starts after Setup, so the message checked below comes from the spawn itself.
    engine::testing::ConsoleCapture console;
    rig.Enemies().SpawnEnemies();

    EXPECT_TRUE(console.Contains("Not found static data by 'None'"));
    EXPECT_TRUE(
        SpawnedUnder(engine::World::Current().FindObjectsOfType<EnemySpawnPoint>()).empty());
    // No enemy may be registered either, or the mission would count a target that does not exist.
    EXPECT_TRUE(rig.Drones().Scout().added.empty());
}

TEST(EnemySpawnerService, SceneWithoutPointsSpawnsNothing) {
    EnemyRig rig;
    rig.Setup();
    rig.Enemies().SpawnEnemies();
    EXPECT_EQ(rig.Enemies().SpawnPointCount(), 0u);
    EXPECT_TRUE(rig.Drones().Scout().added.empty());
}

// Every kind of the catalogue has a full template: the parts the vehicle behaviour needs and
// colliders on the enemy layer.
TEST(EnemySpawnerService, EveryKindHasACatalogueEntryAndAFullTemplate) {
    EnemyRig rig;
    // No route is needed: the catalogue is available after set-up even in a scene without points.
    rig.Setup();
    // Opened before the first template is loaded, so errors from loading any of them reach the
    // count at the end.
    engine::testing::ConsoleCapture console;
    for (EnemyId kind : {EnemyId::Truck, EnemyId::MediumTank, EnemyId::Buggy, EnemyId::AFV,
                         EnemyId::HeavyTank, EnemyId::SUV, EnemyId::Infantry}) {
        SCOPED_TRACE(engine::EnumToString(kind));
        const EnemyStaticData* data = rig.Enemies().GetStaticData(kind);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->EnemyId, kind);
        // Infantry differs only in its type; the checks below ask the same parts of it as of the
        // vehicles.
        EXPECT_EQ(data->EnemyType,
                  kind == EnemyId::Infantry ? EnemyType::Infantry : EnemyType::Vehicle);
        // The template is examined as loaded, without creating an instance.
        const engine::GameObject* prefab =
            norix::ResourcesExtensions::LoadResources<engine::GameObject>(data->Prefab);
        ASSERT_NE(prefab, nullptr);
        EXPECT_NE(prefab->GetComponent<VehicleController>(), nullptr);
        EXPECT_NE(prefab->GetComponent<engine::NavMeshAgent>(), nullptr);
        EXPECT_NE(prefab->GetComponent<engine::Outline>(), nullptr);
        const auto* lod = prefab->GetComponentInChildren<engine::LodGroup>(true);
        ASSERT_NE(lod, nullptr);
        EXPECT_EQ(lod->LevelCount(), 3u);
        EXPECT_NE(prefab->GetComponentInChildren<VehicleDestroyed>(true), nullptr);
        // Apart from the levels, so a vehicle shown at a low level can still be hit.
        const engine::GameObject* solids = prefab->Find("Body/Colliders");
        ASSERT_NE(solids, nullptr);
        int colliders = 0;
        // Looks at direct children only. One without a box collider is passed over, but each that
        // has one must be on the enemy layer.
        for (engine::Transform* part : solids->GetTransform().Children()) {
            if (part->GetGameObject().GetComponent<engine::BoxCollider>() != nullptr) {
                ++colliders;
                EXPECT_EQ(part->GetGameObject().GetLayer(), kEnemyLayer);
            }
        }
        // At least two, so a template with one box around the whole body fails.
        EXPECT_GT(colliders, 1) << "colliders on the child parts";
    }
    // Counted once after the loop, so a failure here does not name the kind that caused it.
    EXPECT_EQ(console.Count(engine::LogKind::Error), 0) << "every reference resolves";
}

}  // namespace
}  // namespace game::testing
