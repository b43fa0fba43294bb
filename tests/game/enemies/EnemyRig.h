/*
 * The rig's constructor builds and bakes the floor and registers the services, with Easy as the
 * starting difficulty. A test then picks a difficulty if it needs another one, places spawn points
 * with Route, and calls Setup, in that order, because the enemy spawner collects its points during
 * set-up. After SpawnEnemies, enemies register with the scout drone that the drone spawner hands
 * out, and the test compares its list. Launch and Lose on that spawner announce a strike drone or
 * its loss, and Frames and Seconds move time on.
 */
#pragma once
// A headless mission floor for the enemy tests: walkable ground with a baked navigation mesh, the
// services the enemies look up (difficulty, factory, random, the enemy spawner), a drone spawner
// whose scout drone records every enemy registered with it, and a strike drone a test moves by
// hand.

#include <fmt/format.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavigationModule.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/ObjectTree.h"
#include "framework/core/FactoryService.h"
#include "framework/core/ServiceBase.h"
#include "framework/services/RandomService.h"
#include "game/core/IDrone.h"
#include "game/core/IDroneSpawnerService.h"
#include "game/core/IScoutDrone.h"
#include "game/enemies/EnemySpawnerService.h"
#include "game/services/GameDifficultyService.h"
#include "tests/game/support/GameServicesRun.h"
#include "tests/game/support/GameTestEngine.h"

namespace game::testing {

class RecordingScoutDrone final : public IScoutDrone {
public:
    engine::Event<int, std::string_view, bool, MissionStatus>& OnMissionUpdate() override {
        return _update;
    }
    void Construct() override {}
    engine::Camera* GetCamera() const override { return nullptr; }
    // Keeps call order and repeated ids, so a comparison with the expected list also catches an
    // enemy that registers twice.
    void AddEnemyToMission(EnemyId enemyId) override { added.push_back(enemyId); }
    void AddDrone() override {}

    std::vector<EnemyId> added;

private:
    engine::Event<int, std::string_view, bool, MissionStatus> _update;
};

// A strike drone that is only a position.
class PositionDrone final : public IDrone {
public:
    // The object is created in the current world, so an engine must be running: build the EnemyRig
    // first. The pointer is a plain reference and this class does not destroy the object.
    PositionDrone() : _object(&engine::GameObject::Create("StrikeDrone")) {}

    // The four events exist to satisfy the interface. Nothing in this class raises them.
    engine::Event<DroneErrorType>& OnLandUpdate() override { return _land; }
    engine::Event<DroneErrorType, float>& OnBatteryUpdate() override { return _battery; }
    engine::Event<DroneErrorType, float>& OnInterferenceUpdate() override { return _signal; }
    engine::Event<DroneErrorType, int>& OnPropellersUpdate() override { return _propellers; }
    engine::Transform& GetTransform() const override { return _object->GetTransform(); }
    int Speed() const override { return 0; }
    int Altitude() const override { return 0; }
    void Construct() override {}
    void Explode(EnemyId /*enemyId*/) override {}

    // Places the transform directly, so the drone is at the new position at once, with no flight
    // in between.
    void MoveTo(const glm::vec3& position) { _object->GetTransform().SetPosition(position); }

private:
    engine::GameObject* _object;
    engine::Event<DroneErrorType> _land;
    engine::Event<DroneErrorType, float> _battery;
    engine::Event<DroneErrorType, float> _signal;
    engine::Event<DroneErrorType, int> _propellers;
};

class ScoutOnlyDroneSpawner final : public norix::ServiceBase, public IDroneSpawnerService {
public:
    engine::Event<IDrone*>& OnStrikeDroneSpawned() override { return _spawned; }
    engine::Event<glm::vec3, EnemyId>& OnStrikeDroneDestroyed() override { return _destroyed; }
    // Null before the first Launch and again after Lose.
    IDrone* GetStrikeDrone() const override { return _strike; }
    IScoutDrone* GetScoutDrone() const override { return &_scout; }
    void SpawnScoutDrone() override {}
    void SpawnStrikeDrone() override {}
    void DestroyStrikeDrone(glm::vec3 /*position*/, EnemyId /*enemyId*/) override {}

    // The pointer is set before the event, so a listener that calls GetStrikeDrone() sees the same
    // drone it was handed. The spawner only borrows the drone, which must stay alive until Lose or
    // for as long as the rig is used.
    void Launch(IDrone& drone) {
        _strike = &drone;
        _spawned.Raise(&drone);
    }
    // Loss travels through the same event with a null drone, so listeners of OnStrikeDroneSpawned
    // have to handle null.
    void Lose() {
        _strike = nullptr;
        _spawned.Raise(nullptr);
    }
    RecordingScoutDrone& Scout() { return _scout; }

private:
    engine::Event<IDrone*> _spawned;
    engine::Event<glm::vec3, EnemyId> _destroyed;
    IDrone* _strike = nullptr;
    // Mutable because the interface's getter is const but returns a pointer through which callers
    // change the scout, for example by adding enemies.
    mutable RecordingScoutDrone _scout;
};

class EnemyRig {
public:
    // Frame length in seconds, 0.02, used for every step so that runs are repeatable.
    static constexpr float kFrame = 1.0f / 50.0f;

    EnemyRig() {
        engine::GameObject& ground = engine::GameObject::Create("Ground");
        ground.SetLayer(8);
        ground.GetTransform().SetLocalScale({200.0f, 1.0f, 200.0f});
        ground.AddComponent<engine::MeshFilter>().primitive = engine::PrimitiveType::Plane;
        ground.AddComponent<engine::NavMeshSurface>().walkable = true;
        // Shifted down by half a unit, so that a box one unit high has its top level with the
        // plane at y = 0.
        ground.AddComponent<engine::BoxCollider>().SetCenter({0.0f, -0.5f, 0.0f});
        // Baking comes after the ground has all its parts, because the bake works on what the
        // active scene holds at that moment.
        _engine->Module<engine::NavigationModule>()->BakeActiveScene();
        _difficulty = &_run.Add<IGameDifficultyService>(std::make_unique<GameDifficultyService>());
        _difficulty->SelectGameDifficulty(GameDifficultyId::Easy);
        _run.Add<norix::IFactoryService>(std::make_unique<norix::FactoryService>());
        _run.Add<norix::IRandomService>(std::make_unique<norix::RandomService>());
        _drones = &_run.Add<IDroneSpawnerService>(std::make_unique<ScoutOnlyDroneSpawner>());
        _enemies = &_run.Add<IEnemySpawnerService>(std::make_unique<EnemySpawnerService>());
    }

    // Sets the services up; the enemy spawner finds the spawn points there are by then.
    void Setup() {
        _run.Setup();
        // The spawners are scene services: their own pass, as a mission scene's bootstrap runs it.
        const engine::Task<> scene =
            _run.Container().SetupFromBehaviourAsync(norix::ServiceType::Scene);
        // A failed ASSERT returns from Setup only; the calling test still goes on.
        ASSERT_TRUE(scene.IsCompleted());
    }

    // A spawn point of `kind` at `at` and its route, as a scene file holds them; with
    // `difficulties`, only those take part.
    static void Route(EnemyId kind, const glm::vec3& at, const std::vector<glm::vec3>& waypoints,
                      bool stopOnLastPoint, float speed,
                      const std::vector<std::string>& difficulties = {}) {
        // Builds the tree as JSON: a parent named Route, the waypoints as its children, and the
        // spawn point last. Two waypoints give the children W0, W1 and Point, and the path list
        // W0, W1. Both lists are made as arrays explicitly, so a route without waypoints still
        // carries an empty array and not null.
        nlohmann::json route = {{"name", "Route"}, {"children", nlohmann::json::array()}};
        nlohmann::json paths = nlohmann::json::array();
        for (std::size_t i = 0; i < waypoints.size(); ++i) {
            const glm::vec3& w = waypoints[i];
            // The index keeps the names unique, since the spawn point refers to its waypoints by
            // name.
            const std::string name = fmt::format("W{}", i);
            route["children"].push_back(
                {{"name", name}, {"transform", {{"position", {w.x, w.y, w.z}}}}});
            paths.push_back(name);
        }
        // Added after the waypoints on purpose: the difficulty step below finds it as the last
        // child, and its one component as entry 0.
        route["children"].push_back({{"name", "Point"},
                                     {"transform", {{"position", {at.x, at.y, at.z}}}},
                                     {"components",
                                      {{{"$type", "EnemySpawnPoint"},
                                        {"EnemyId", std::string(engine::EnumToString(kind))},
                                        {"_stopOnLastPoint", stopOnLastPoint},
                                        {"_speed", speed},
                                        {"_waypoints", paths}}}}});
        // The key is left out when no list is given, which lets the point take part in every
        // difficulty.
        if (!difficulties.empty()) {
            route["children"].back()["components"][0]["_difficulties"] = difficulties;
        }
        engine::World& world = engine::World::Current();
        // Reads into the current world, so a rig must exist even though this function is static.
        engine::ObjectTree::Read(world, route, world.ActiveScene(), "Test/Route.json", true);
    }

    // Shuts the scene services down first, while the container and the world are still there.
    ~EnemyRig() { _run.Container().DestroyFromBehaviour(norix::ServiceType::Scene); }
    EnemyRig(const EnemyRig&) = delete;
    EnemyRig& operator=(const EnemyRig&) = delete;

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            _engine->Step(kFrame);
        }
    }
    // Rounds to the nearest frame: 1 s at 0.02 s per frame is 50 frames.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }

    ScoutOnlyDroneSpawner& Drones() { return *_drones; }
    EnemySpawnerService& Enemies() { return *_enemies; }
    GameDifficultyService& Difficulty() { return *_difficulty; }

private:
    // Declared before _run, whose initialiser uses it.
    GameTestEngine _engine;
    GameServicesRun _run{_engine};
    GameDifficultyService* _difficulty = nullptr;
    ScoutOnlyDroneSpawner* _drones = nullptr;
    EnemySpawnerService* _enemies = nullptr;
};

}  // namespace game::testing
