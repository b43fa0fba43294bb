/*
 * Drives vehicles along waypoint routes and checks which waypoint VehicleAI heads for. The AI
 * starts with the nearest waypoint, moves its index on when the vehicle comes close, and wraps to
 * 0 after the last one, where it either goes round again or stops. The route tests spawn a truck
 * through EnemyRig and watch the index frame by frame. The tests of single rules build a VehicleAI
 * directly on a NavMeshAgent, and step it by hand where a step is needed.
 */
#include "game/enemies/VehicleAI.h"

#include <gtest/gtest.h>

#include <vector>

#include <glm/geometric.hpp>

#include "engine/navigation/NavMeshAgent.h"
#include "game/enemies/EnemyBase.h"
#include "game/enemies/EnemySpawnPoint.h"
#include "tests/game/enemies/EnemyRig.h"

namespace game::testing {
namespace {

const std::vector<glm::vec3> kSquare = {{0, 0, 0}, {24, 0, 0}, {24, 0, 24}, {0, 0, 24}};

// The waypoints one enemy drives to, in order, while `seconds` pass.
struct Drive {
    std::vector<int> order;
    EnemyBase* enemy = nullptr;
};

// Records the starting index first and then each change, so an index appears again only after
// another one came between. The route has to be placed before Setup and SpawnEnemies, which turn
// it into a driving truck.
Drive DriveRoute(EnemyRig& rig, bool stopOnLastPoint, float speed, float seconds) {
    // Spawned nearest to the third waypoint.
    EnemyRig::Route(EnemyId::Truck, {22, 0, 20}, kSquare, stopOnLastPoint, speed);
    rig.Setup();
    rig.Enemies().SpawnEnemies();
    Drive drive;
    drive.enemy = engine::World::Current().FindObjectOfType<EnemyBase>();
    const auto* ai = dynamic_cast<const VehicleAI*>(drive.enemy->EnemyAI());
    const int frames = static_cast<int>(seconds / EnemyRig::kFrame);
    drive.order.push_back(ai->CurrentIndex());
    for (int i = 0; i < frames; ++i) {
        rig.Frames(1);
        if (ai->CurrentIndex() != drive.order.back()) {
            drive.order.push_back(ai->CurrentIndex());
        }
    }
    return drive;
}

TEST(VehicleAI, JoinsAtTheNearestWaypointAndLoops) {
    EnemyRig rig;
    const Drive drive = DriveRoute(rig, false, 8.0f, 26.0f);
    // The range of five below needs at least five entries. A fast truck may collect more in 26
    // seconds, so only the start of the list is compared.
    ASSERT_GE(drive.order.size(), 5u);
    EXPECT_EQ(std::vector<int>(drive.order.begin(), drive.order.begin() + 5),
              (std::vector<int>{2, 3, 0, 1, 2}));
}

TEST(VehicleAI, StopsAtTheLastWaypointWhenTheRouteSaysSo) {
    EnemyRig rig;
    const Drive drive = DriveRoute(rig, true, 4.0f, 20.0f);
    EXPECT_EQ(drive.order, (std::vector<int>{2, 3, 0})) << "3 -> 4, then the index wraps";
    const auto* ai = dynamic_cast<const VehicleAI*>(drive.enemy->EnemyAI());
    // The index already stands at 0 here, so it cannot tell that the drive is over; IsMovement
    // does.
    EXPECT_FALSE(ai->IsMovement());
    const glm::vec3 parked = drive.enemy->GetTransform().GetPosition();
    // The index moves on while the truck is still almost 3 m away, yet the truck has to roll on to
    // within 1 m of the waypoint.
    EXPECT_LT(glm::distance(parked, kSquare[3]), 1.0f) << "halts on the last waypoint";
    rig.Seconds(2.0f);
    EXPECT_LT(glm::distance(drive.enemy->GetTransform().GetPosition(), parked), 0.1f);
}

// Without a mesh the agent stays where the test puts it, so distances are exact.
TEST(VehicleAI, ReachesAWaypointOnlyCloserThanThreeMetres) {
    struct Case {
        float distance;
        int indexAfter;
    };
    // The limit is exclusive: from x = 97.1 the waypoint at 100 counts as reached, from x = 97 it
    // does not.
    const Case cases[] = {{2.9f, 1}, {3.0f, 0}, {10.0f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        EnemyRig rig;
        engine::GameObject& waypoints = engine::GameObject::Create("Waypoints");
        std::vector<engine::Ref<engine::Transform>> route;
        for (const glm::vec3& at : {glm::vec3(100, 0, 0), glm::vec3(200, 0, 0)}) {
            engine::GameObject& w = engine::GameObject::Create("W");
            w.GetTransform().SetParent(&waypoints.GetTransform());
            w.GetTransform().SetPosition(at);
            route.emplace_back(&w.GetTransform());
        }
        engine::GameObject& vehicle = engine::GameObject::Create("Vehicle");
        vehicle.GetTransform().SetPosition({100.0f - c.distance, 0, 0});
        auto& agent = vehicle.AddComponent<engine::NavMeshAgent>();
        VehicleAI ai(agent, false, route);
        ASSERT_EQ(ai.CurrentIndex(), 0);
        ai.FrameStep();
        EXPECT_EQ(ai.CurrentIndex(), c.indexAfter);
    }
}

TEST(VehicleAI, NearestWaypointTieAndEmptyRoute) {
    EnemyRig rig;
    engine::GameObject& vehicle = engine::GameObject::Create("Vehicle");
    vehicle.GetTransform().SetPosition({0, 0, 0});
    auto& agent = vehicle.AddComponent<engine::NavMeshAgent>();
    std::vector<engine::Ref<engine::Transform>> route;
    // The distances are 30, 10 and 10 m. The farthest comes first, so an AI that simply took index
    // 0 would fail.
    for (const glm::vec3& at : {glm::vec3(0, 0, 30), glm::vec3(10, 0, 0), glm::vec3(-10, 0, 0)}) {
        engine::GameObject& w = engine::GameObject::Create("W");
        w.GetTransform().SetPosition(at);
        route.emplace_back(&w.GetTransform());
    }
    const VehicleAI tie(agent, false, route);
    EXPECT_EQ(tie.CurrentIndex(), 1) << "two equally near: the lower index";
    EXPECT_TRUE(tie.IsMovement());

    // An empty route has no waypoint to index, so the AI must not move, and a step must leave the
    // index at 0.
    VehicleAI none(agent, true, {});
    EXPECT_FALSE(none.IsMovement());
    EXPECT_EQ(none.CurrentIndex(), 0);
    none.FrameStep();
    EXPECT_EQ(none.CurrentIndex(), 0);
}

}  // namespace
}  // namespace game::testing
