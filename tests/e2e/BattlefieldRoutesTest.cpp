// The navigation mesh each battlefield bakes carries every enemy route: an agent put at a
// route's spawn point drives to each of its waypoints in turn (and back to the first on a route
// that loops) and arrives at every one, on every battlefield of the build.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/enemies/EnemyBase.h"
#include "tests/e2e/support/AuthoredData.h"
#include "tests/e2e/support/PlayedGame.h"

namespace game::e2e {
namespace {

struct Route {
    std::string name;
    glm::vec3 spawn{0.0f};
    std::vector<glm::vec3> waypoints;
    bool loops = true;
};

glm::vec3 Position(const nlohmann::json& object) {
    const auto p = object.at("transform").at("position");
    return {p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
}

// The routes as the scene file lays them out: waypoints W0.. and a spawn point per route.
std::vector<Route> SceneRoutes(const std::string& scene) {
    std::vector<Route> routes;
    const nlohmann::json file = ReadAssetJson("Scenes/" + scene + ".json");
    for (const auto& top : file.value("objects", nlohmann::json::array())) {
        if (top.value("name", "") != "Routes") {
            continue;
        }
        for (const auto& object : top.value("children", nlohmann::json::array())) {
            Route route;
            route.name = object.value("name", "");
            for (const auto& child : object.value("children", nlohmann::json::array())) {
                if (child.value("name", "") == "SpawnPoint") {
                    route.spawn = Position(child);
                    route.loops = !child.at("components").at(0).value("_stopOnLastPoint", false);
                } else {
                    route.waypoints.push_back(Position(child));
                }
            }
            routes.push_back(std::move(route));
        }
    }
    return routes;
}

float Across(glm::vec3 a, glm::vec3 b) {
    return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
}

class BattlefieldRoutes : public ::testing::TestWithParam<const char*> {};

TEST_P(BattlefieldRoutes, AnAgentDrivesEveryRouteFromItsSpawnPointThroughEachWaypoint) {
    const std::string mission = GetParam();
    const std::string scene = PlayedGame::MissionScene(mission);
    const std::vector<Route> routes = SceneRoutes(scene);
    ASSERT_FALSE(routes.empty()) << scene << " has routes";

    PlayedGame game;
    ASSERT_TRUE(game.Boot());
    ASSERT_TRUE(game.EnterMission(mission, "Easy"));
    ASSERT_TRUE(engine::NavMesh::IsBaked());
    // The enemies go, so that no one stands in the agent's way.
    for (EnemyBase* enemy : game.Live<EnemyBase>()) {
        engine::World::Current().Destroy(enemy->GetGameObject());
    }
    game.Frames(2);

    for (const Route& route : routes) {
        SCOPED_TRACE(route.name);
        engine::GameObject& walker = engine::GameObject::Create("RouteWalker");
        walker.GetTransform().SetPosition(route.spawn);
        auto& agent = walker.AddComponent<engine::NavMeshAgent>();
        agent.SetSpeed(15.0f);
        agent.SetAcceleration(40.0f);
        agent.SetAngularSpeed(720.0f);
        agent.SetRadius(0.5f);
        ASSERT_TRUE(agent.Warp(route.spawn)) << "the spawn point is on the mesh";
        std::vector<glm::vec3> stops = route.waypoints;
        if (route.loops && !stops.empty()) {
            stops.push_back(stops.front());
        }
        for (std::size_t i = 0; i < stops.size(); ++i) {
            const glm::vec3 to = stops[i];
            SCOPED_TRACE(fmt::format("stop {} at ({}, {})", i, to.x, to.z));
            ASSERT_TRUE(agent.SetDestination(to));
            // Sixty seconds at 15 m/s reach any point of a 512 m map by the road.
            const bool arrived = game.StepUntil(
                [&] { return Across(walker.GetTransform().GetPosition(), to) < 1.5f; }, 60 * 60);
            const glm::vec3 at = walker.GetTransform().GetPosition();
            ASSERT_TRUE(arrived) << "the agent stopped at (" << at.x << ", " << at.z << ")";
            EXPECT_NEAR(at.y, to.y, 0.6f) << "on the road's level";
        }
        engine::World::Current().Destroy(walker);
        game.Frames(1);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryBattlefield, BattlefieldRoutes,
                         ::testing::Values("DevPolygon", "MountainRoad", "LearningCenter",
                                           "MilitaryBase",
                                           "Column",
                                           "Factory", "ComingSoon"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

}  // namespace
}  // namespace game::e2e
