// The real DevPolygon mission, headless from Bootstrap: the scout drone over it, four enemies
// driving their routes and a strike drone launched from the scout HUD.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/World.h"
#include "engine/scene/Terrain.h"
#include "game/core/IDroneSpawnerService.h"
#include "game/drones/ScoutDrone.h"
#include "game/drones/StrikeDrone.h"
#include "game/drones/StrikeDroneSpawnPoint.h"
#include "game/enemies/EnemyBase.h"
#include "tests/game/ui/MenuGame.h"

namespace game {
namespace {

using testing::MenuGame;

// The test plays one mission in a single running game, so the order of its blocks matters: the
// frames stepped by one block are the starting point of the next. The scout and the enemies are
// collected once and followed as the simulation runs on, while the strike drones are collected
// again after stepping. `Live` supplies these objects, `DistanceToRoad` turns a position into a
// distance from the expected roads, and MenuGame boots the game, clicks through its screens and
// finds widgets by path.
constexpr const char* kHud = "UICanvas/ScoutDroneHud/";
constexpr int kEasyExtraDrones = 3;
constexpr int kEnemies = 4;

// Handed to MenuGame as a callback that changes the assets folder it is given. Without
// overwrite_existing, copy_file reports an error when a scene of that name is already there.
void UseRealDevPolygon(const std::filesystem::path& assets) {
    std::filesystem::copy_file(testing::RealAssets() / "Scenes" / "DevPolygon.json",
                               assets / "Scenes" / "DevPolygon.json",
                               std::filesystem::copy_options::overwrite_existing);
}

// Distance on the ground from `p` to the nearest centre line of the loop road and its spur.
float DistanceToRoad(glm::vec3 p) {
    // Height is dropped, so the second component of every vec2 here holds world z.
    const glm::vec2 at(p.x, p.z);
    const glm::vec2 roads[][2] = {{{-60, -40}, {60, -40}},
                                  {{60, -40}, {60, 40}},
                                  {{60, 40}, {-60, 40}},
                                  {{-60, 40}, {-60, -40}},
                                  {{0, 40}, {0, 95}}};
    float nearest = 1e9f;
    for (const auto& road : roads) {
        const glm::vec2 d = road[1] - road[0];
        // `t` is the projection of the point onto the segment, and the clamp keeps it between the
        // two ends. For (70, -40) on the first road, 130 * 120 / (120 * 120) is about 1.08, which
        // becomes 1, so the distance of 10 is measured from the corner (60, -40). A road of zero
        // length would divide by zero.
        const float t = glm::clamp(glm::dot(at - road[0], d) / glm::dot(d, d), 0.0f, 1.0f);
        nearest = std::min(nearest, glm::distance(at, road[0] + t * d));
    }
    return nearest;
}

// Leaves out objects already marked for destruction, which the world can still find, so the sizes
// checked below count only objects that remain. The pointers own nothing and are good only while
// their objects exist.
template <class T>
std::vector<T*> Live() {
    std::vector<T*> live;
    for (T* found : engine::World::Current().FindObjectsOfType<T>()) {
        if (!found->GetGameObject().IsDestroyPending()) {
            live.push_back(found);
        }
    }
    return live;
}

TEST(DevPolygonMission, ScoutEnemiesOnRoutesAndALaunchedStrikeDrone) {
    MenuGame menu("English", UseRealDevPolygon);
    menu.Boot();
    testing::BootedGame& game = menu.Game();
    ASSERT_TRUE(menu.ClickMenu(std::string(MenuGame::kCards) + "DevPolygon/Play"));
    ASSERT_TRUE(menu.ClickDifficulty("Panel/Cards/Easy/Play"));
    ASSERT_TRUE(game.StepUntil([&] { return game.SceneIs("DevPolygon") && !game.CurtainUp(); }));
    game.Frames(2);

    // The scout drone counts one drone per enemy on top of the difficulty's spare ones.
    const std::vector<ScoutDrone*> scouts = Live<ScoutDrone>();
    // Fatal on a mismatch, because front() on an empty vector is undefined.
    ASSERT_EQ(scouts.size(), 1u);
    EXPECT_EQ(scouts.front()->DronesCount(), kEasyExtraDrones + kEnemies);
    ASSERT_NE(menu.Ui().Find(std::string(kHud) + "FullInterface"), nullptr);
    const std::string arsenal =
        menu.Ui().LabelText(std::string(kHud) + "FullInterface/ArsenalInfo/Text").value_or("");
    EXPECT_NE(arsenal.find("Arsenal"), std::string::npos) << arsenal;
    EXPECT_NE(arsenal.find(std::to_string(kEasyExtraDrones + kEnemies)), std::string::npos)
        << arsenal;

    // Every enemy drives off along its route.
    const std::vector<EnemyBase*> enemies = Live<EnemyBase>();
    // The loop below pairs enemies[i] with starts[i], so both lists must come from this one
    // collection.
    ASSERT_EQ(enemies.size(), static_cast<std::size_t>(kEnemies));
    std::vector<glm::vec3> starts;
    for (EnemyBase* enemy : enemies) {
        starts.push_back(enemy->GetTransform().GetPosition());
    }
    // Eight seconds at 30 frames per second.
    game.Frames(8 * 30);
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        const glm::vec3 now = enemies[i]->GetTransform().GetPosition();
        // Measures the straight line from the start, not the length driven, so an enemy that had
        // circled back to its spawn point by now would fail.
        EXPECT_GT(glm::distance(now, starts[i]), 5.0f)
            << enemies[i]->GetGameObject().GetName() << " stands at its spawn point";
        auto* terrain = engine::World::Current().FindObjectOfType<engine::Terrain>();
        ASSERT_NE(terrain, nullptr) << "DevPolygon stands on a terrain";
        EXPECT_LT(std::abs(now.y - terrain->HeightAt(now.x, now.z)), 0.3f)
            << "on the ground, not under or above it";
        EXPECT_LT(DistanceToRoad(now), 6.0f) << enemies[i]->GetGameObject().GetName();
    }

    // Launch puts a strike drone at the spawn point in the air; with released sticks it lives.
    const std::vector<StrikeDroneSpawnPoint*> points = Live<StrikeDroneSpawnPoint>();
    ASSERT_EQ(points.size(), 1u);
    const glm::vec3 launchAt = points.front()->GetTransform().GetPosition();
    EXPECT_GT(launchAt.y, 4.0f);
    ASSERT_TRUE(menu.Ui().Click(std::string(kHud) + "FullInterface/Interface/Buttons/Launch"));
    // One frame lets the click take effect while the new drone is still close to the launch point.
    game.Frames(1);
    auto* spawner = menu.Get<IDroneSpawnerService>();
    ASSERT_NE(spawner, nullptr);
    ASSERT_NE(spawner->GetStrikeDrone(), nullptr);
    std::vector<StrikeDrone*> strikes = Live<StrikeDrone>();
    ASSERT_EQ(strikes.size(), 1u);
    EXPECT_LT(glm::distance(strikes.front()->GetTransform().GetPosition(), launchAt), 1.5f);
    game.Frames(2 * 30);
    // Collected again because a drone destroyed during the two seconds would leave the earlier
    // pointer dangling.
    strikes = Live<StrikeDrone>();
    ASSERT_EQ(strikes.size(), 1u) << "the strike drone blew up within 2 s";
    EXPECT_NE(spawner->GetStrikeDrone(), nullptr);
    // Launching has not lowered the count: it is still 3 + 4 = 7 with the strike drone in the air.
    EXPECT_EQ(scouts.front()->DronesCount(), kEasyExtraDrones + kEnemies);
    EXPECT_GT(strikes.front()->GetTransform().GetPosition().y, 1.0f);

    // The tank's route ends on the spur road, and there it stays.
    EnemyBase* tank = nullptr;
    for (EnemyBase* enemy : enemies) {
        if (enemy->GetGameObject().GetName().find("MediumTank") != std::string::npos) {
            tank = enemy;
        }
    }
    ASSERT_NE(tank, nullptr);
    const glm::vec3 lastPoint(0.0f, 0.0f, 92.0f);
    // Zeroes the height so that only ground distance counts against lastPoint: (1, 2, 90) becomes
    // (1, 0, 90), about 2.2 from the end of the route.
    const auto flat = [](glm::vec3 p) { return glm::vec3(p.x, 0.0f, p.z); };
    ASSERT_TRUE(game.StepUntil(
        [&] { return glm::distance(flat(tank->GetTransform().GetPosition()), lastPoint) < 3.5f; },
        60 * 30))
        << "the tank stands at " << tank->GetTransform().GetPosition().x << ", "
        << tank->GetTransform().GetPosition().z;
    // The tank may still be rolling when it enters the 3.5 radius, so it gets four seconds to
    // settle before its parked position is taken.
    game.Frames(4 * 30);
    const glm::vec3 parked = tank->GetTransform().GetPosition();
    game.Frames(3 * 30);
    EXPECT_LT(glm::distance(tank->GetTransform().GetPosition(), parked), 0.2f);
    EXPECT_LT(glm::distance(flat(parked), lastPoint), 3.5f);
}

}  // namespace
}  // namespace game
