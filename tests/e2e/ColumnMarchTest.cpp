// The convoy of the Column battlefield keeps its order and its spacing on every difficulty: each
// vehicle drives the one road at the column's pace from a spacing behind the one ahead, none
// closes up on the one ahead or passes it, and a convoy left alone halts at the road's end in
// order, each vehicle that spacing behind the one ahead.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/enemies/EnemyBase.h"
#include "tests/e2e/support/AuthoredData.h"
#include "tests/e2e/support/PlayedGame.h"

namespace game::e2e {
namespace {

constexpr const char* kScene = "Mission3";
constexpr const char* kMission = "Column";

struct ColumnRoute {
    std::string name;
    glm::vec2 spawn{0.0f};
    std::vector<glm::vec2> waypoints;
    std::vector<std::string> difficulties;
};

glm::vec2 Ground(const nlohmann::json& object) {
    const auto p = object.at("transform").at("position");
    return {p[0].get<float>(), p[2].get<float>()};
}

// The convoy's routes as the scene lays them out, one per vehicle, their names "Column…".
std::vector<ColumnRoute> ConvoyRoutes() {
    std::vector<ColumnRoute> routes;
    const nlohmann::json file = ReadAssetJson(fmt::format("Scenes/{}.json", kScene));
    for (const auto& top : file.value("objects", nlohmann::json::array())) {
        if (top.value("name", "") != "Routes") {
            continue;
        }
        for (const auto& object : top.value("children", nlohmann::json::array())) {
            ColumnRoute route;
            route.name = object.value("name", "");
            if (route.name.rfind("Column", 0) != 0) {
                continue;
            }
            for (const auto& child : object.value("children", nlohmann::json::array())) {
                if (child.value("name", "") == "SpawnPoint") {
                    route.spawn = Ground(child);
                    const auto& point = child.at("components").at(0);
                    for (const auto& d : point.value("_difficulties", nlohmann::json::array())) {
                        route.difficulties.push_back(d.get<std::string>());
                    }
                } else {
                    route.waypoints.push_back(Ground(child));
                }
            }
            routes.push_back(std::move(route));
        }
    }
    return routes;
}

bool DrivesOn(const ColumnRoute& route, const std::string& difficulty) {
    return route.difficulties.empty() ||
           std::find(route.difficulties.begin(), route.difficulties.end(), difficulty) !=
               route.difficulties.end();
}

float Off(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::distance(p, a + t * ab);
}

// The route passes `p`, from its spawn point on.
bool Drives(const ColumnRoute& route, glm::vec2 p) {
    glm::vec2 from = route.spawn;
    for (const glm::vec2 to : route.waypoints) {
        if (Off(p, from, to) < 0.5f) {
            return true;
        }
        from = to;
    }
    return false;
}

// The road the whole convoy drives: the route of the vehicle that starts farthest back, its
// corners, then the corners of the lead's route past them, to the lead's halt.
class Road {
public:
    Road(const ColumnRoute& tail, const ColumnRoute& lead) {
        _points.push_back(tail.spawn);
        _points.insert(_points.end(), tail.waypoints.begin(), tail.waypoints.end() - 1);
        const auto joined = std::find_if(lead.waypoints.begin(), lead.waypoints.end(),
                                         [&](glm::vec2 w) { return Same(w, _points.back()); });
        const auto from = joined == lead.waypoints.end() ? lead.waypoints.begin() : joined + 1;
        _points.insert(_points.end(), from, lead.waypoints.end());
    }

    // Metres along the road to the point of it nearest `p`.
    float Along(glm::vec2 p) const {
        float best = 1e9f;
        float along = 0.0f;
        float walked = 0.0f;
        for (std::size_t i = 0; i + 1 < _points.size(); ++i) {
            const glm::vec2 a = _points[i];
            const glm::vec2 ab = _points[i + 1] - a;
            const float length = glm::length(ab);
            const float off = Off(p, a, _points[i + 1]);
            if (off < best) {
                best = off;
                along = walked + std::clamp(glm::dot(p - a, ab) / length, 0.0f, length);
            }
            walked += length;
        }
        return along;
    }

private:
    static bool Same(glm::vec2 a, glm::vec2 b) { return glm::distance(a, b) < 0.05f; }
    std::vector<glm::vec2> _points;
};

struct Vehicle {
    EnemyBase* enemy = nullptr;
    const ColumnRoute* route = nullptr;
};

glm::vec2 Where(const EnemyBase& enemy) {
    const glm::vec3 p = enemy.GetTransform().GetPosition();
    return {p.x, p.z};
}

class ColumnMarch : public ::testing::TestWithParam<const char*> {};

TEST_P(ColumnMarch, KeepsItsOrderAndSpacingAllTheWayToItsHalt) {
    const std::string difficulty = GetParam();
    std::vector<ColumnRoute> routes = ConvoyRoutes();
    std::erase_if(routes, [&](const ColumnRoute& r) { return !DrivesOn(r, difficulty); });
    ASSERT_GE(routes.size(), 5u) << "a convoy of five or more on " << difficulty;
    // The tail starts where no other vehicle drives; the lead halts where no other one does.
    const auto onlyOne = [&](glm::vec2 p) {
        return std::count_if(routes.begin(), routes.end(),
                             [&](const ColumnRoute& r) { return Drives(r, p); }) == 1;
    };
    const auto tail = std::find_if(routes.begin(), routes.end(),
                                   [&](const ColumnRoute& r) { return onlyOne(r.spawn); });
    const auto lead = std::find_if(routes.begin(), routes.end(), [&](const ColumnRoute& r) {
        return onlyOne(r.waypoints.back());
    });
    ASSERT_TRUE(tail != routes.end() && lead != routes.end()) << "the convoy drives one road";
    const Road road(*tail, *lead);

    PlayedGame game;
    ASSERT_TRUE(game.Boot());
    ASSERT_TRUE(game.EnterMission(kMission, difficulty));

    // Each vehicle by the route its spawn point belongs to, the lead first.
    std::vector<Vehicle> column;
    for (EnemyBase* enemy : game.Live<EnemyBase>()) {
        const engine::Transform* point = enemy->GetTransform().GetParent();
        ASSERT_NE(point, nullptr);
        ASSERT_NE(point->GetParent(), nullptr);
        const std::string& name = point->GetParent()->GetGameObject().GetName();
        const auto route = std::find_if(routes.begin(), routes.end(),
                                        [&](const ColumnRoute& r) { return r.name == name; });
        if (route != routes.end()) {
            column.push_back({enemy, &*route});
        }
    }
    ASSERT_EQ(column.size(), routes.size())
        << "every convoy vehicle of " << difficulty << " is out";
    std::sort(column.begin(), column.end(), [&](const Vehicle& a, const Vehicle& b) {
        return road.Along(a.route->spawn) > road.Along(b.route->spawn);
    });
    const float spacing = road.Along(column[0].route->spawn) - road.Along(column[1].route->spawn);
    ASSERT_GT(spacing, 20.0f) << "far enough apart to count from the scout view";
    for (std::size_t k = 1; k < column.size(); ++k) {
        EXPECT_NEAR(road.Along(column[k - 1].route->spawn) - road.Along(column[k].route->spawn),
                    spacing, 0.5f)
            << column[k].route->name << " starts one spacing behind the one ahead";
    }

    // A pilot reads the gaps as even: none shrinks or grows by more than a fifth on the way.
    const float closest = 0.8f * spacing;
    const float widest = 1.2f * spacing;
    float leastGap = 1e9f;
    float mostGap = 0.0f;
    int seconds = 0;
    bool halted = false;
    const int perSecond = static_cast<int>(1.0f / PlayedGame::kFrame + 0.5f);
    for (; seconds < 420 && !halted; ++seconds) {
        game.Frames(perSecond);
        halted = true;
        for (std::size_t k = 0; k < column.size(); ++k) {
            const EnemyBase& enemy = *column[k].enemy;
            const auto* agent = enemy.GetGameObject().GetComponent<engine::NavMeshAgent>();
            ASSERT_NE(agent, nullptr);
            halted = halted && glm::length(agent->GetVelocity()) < 0.05f;
            if (k == 0) {
                continue;
            }
            const float gap = road.Along(Where(*column[k - 1].enemy)) - road.Along(Where(enemy));
            leastGap = std::min(leastGap, gap);
            mostGap = std::max(mostGap, gap);
            ASSERT_GT(gap, closest) << column[k].route->name << " closed up at " << seconds << " s";
            ASSERT_LT(gap, widest)
                << column[k].route->name << " fell behind at " << seconds << " s";
        }
    }
    ASSERT_TRUE(halted) << "the convoy halts at the road's end within " << seconds << " s";
    EXPECT_GT(seconds, 120) << "the lead has a long road to drive before it halts";
    for (const Vehicle& vehicle : column) {
        EXPECT_LT(glm::distance(Where(*vehicle.enemy), vehicle.route->waypoints.back()), 3.5f)
            << vehicle.route->name << " halts at its own place, not on the one ahead";
    }
    RecordProperty("gaps", fmt::format("{:.1f}..{:.1f} m of {:.1f}", leastGap, mostGap, spacing));
}

INSTANTIATE_TEST_SUITE_P(EveryDifficulty, ColumnMarch, ::testing::Values("Easy", "Normal", "Hard"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

}  // namespace
}  // namespace game::e2e
