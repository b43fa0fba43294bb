/*
 * The constructor fills the container in two passes: first the set-up, factory and difficulty
 * services, then the input and spawner services that belong to the scene. A test then adjusts
 * battery and settings, adds ground and obstacles, and calls Launch, which moves one shared spawn
 * point and lets the spawner create and construct the drone there. Steps and Seconds drive the
 * engine, and whatever the drone reports as its end lands in the spawner's list of ends. The rig
 * keeps plain pointers to services that the container owns, so they are valid only while the rig
 * lives.
 */
#pragma once
// A mission scene for strike drones on the real assets and real physics: the player's set-up, a
// difficulty whose battery size a test chooses, a spawner that launches the authored drone
// templates and records each drone's end, a ground on the ground layer and obstacles on the
// objects layer. Every frame is exactly one physics step.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/Instantiate.h"
#include "framework/core/FactoryService.h"
#include "framework/core/ResourcesExtensions.h"
#include "framework/core/ServiceBase.h"
#include "framework/core/ServiceType.h"
#include "game/core/IDroneSpawnerService.h"
#include "game/core/IGameDifficultyService.h"
#include "game/drones/InputWrapperService.h"
#include "game/drones/StrikeDrone.h"
#include "game/services/DroneSetupService.h"
#include "game/services/DroneStaticData.h"
#include "game/services/GameDifficultyStaticData.h"
#include "tests/game/support/GameServicesRun.h"

namespace game::testing {

// One difficulty, with the battery size the test sets.
class BatteryDifficulty final : public norix::ServiceBase, public IGameDifficultyService {
public:
    BatteryDifficulty() {
        _data.GameDifficultyId = GameDifficultyId::Normal;
        _data.BatteryChargeMin = 3;
        // The map holds the address of the member, so a change by SetBatteryChargeMin shows
        // through both GameDifficulty() and GetStaticData(). The object must therefore stay at one
        // address, which the rig ensures by keeping it on the heap.
        _all[GameDifficultyId::Normal] = &_data;
    }
    const std::map<GameDifficultyId, const GameDifficultyStaticData*>& GameDifficulty()
        const override {
        return _all;
    }
    GameDifficultyId GetGameDifficultyId() const override { return GameDifficultyId::Normal; }
    // Selecting is ignored: the current difficulty stays Normal whatever a caller asks for.
    void SelectGameDifficulty(GameDifficultyId /*id*/) override {}
    // Any id but Normal gives null, matching the map, which has that single entry.
    const GameDifficultyStaticData* GetStaticData(GameDifficultyId id) override {
        return id == GameDifficultyId::Normal ? &_data : nullptr;
    }
    // Writes into the shared record and notifies nobody, so call it before Launch, as the battery
    // test does.
    void SetBatteryChargeMin(int minutes) { _data.BatteryChargeMin = minutes; }

private:
    GameDifficultyStaticData _data;
    std::map<GameDifficultyId, const GameDifficultyStaticData*> _all;
};

struct DroneEnd {
    glm::vec3 position{0.0f};
    EnemyId enemyId = EnemyId::None;
    double time = 0.0;
};

// Launches the set-up's drone template at its spawn point as the real spawner does, and records
// every end a drone reports.
class LaunchingSpawner final : public norix::ServiceBase, public IDroneSpawnerService {
public:
    engine::Event<IDrone*>& OnStrikeDroneSpawned() override { return _spawned; }
    engine::Event<glm::vec3, EnemyId>& OnStrikeDroneDestroyed() override { return _destroyed; }
    IDrone* GetStrikeDrone() const override { return _strikeDrone; }
    IScoutDrone* GetScoutDrone() const override { return scoutDrone; }
    // The interface's spawn calls do nothing, so a drone appears only when a test calls Launch.
    void SpawnScoutDrone() override {}
    void SpawnStrikeDrone() override {}
    // Stamps the end with the game time of the call, then clears the current drone. The list is
    // what tests read: its size tells whether, and how often, a drone ended.
    void DestroyStrikeDrone(glm::vec3 position, EnemyId enemyId) override {
        ends.push_back({position, enemyId, engine::Time::GameTime()});
        _strikeDrone = nullptr;
    }

    // Looks up the template of the drone chosen in the set-up and instantiates it at the spawn
    // point. A missing entry or template marks the test as failed and returns null, so callers
    // check the result before using it. The template must carry a StrikeDrone on its root, because
    // the component is used without a further check.
    StrikeDrone* Launch(IDroneSetupService& setup, norix::IFactoryService& factory,
                        engine::Transform& spawnPoint) {
        const DroneStaticData* data = setup.GetStaticData(setup.GetDroneId());
        const auto* prefab =
            data != nullptr
                ? norix::ResourcesExtensions::LoadResources<engine::GameObject>(data->Prefab)
                : nullptr;
        if (prefab == nullptr) {
            ADD_FAILURE() << "no drone template for the set-up";
            return nullptr;
        }
        engine::GameObject& created = factory.Instantiate(*prefab, spawnPoint);
        auto* drone = created.GetComponent<StrikeDrone>();
        // Set before Construct, so code that asks GetStrikeDrone() during construction already
        // gets this drone.
        _strikeDrone = drone;
        // Construct has finished by the time the caller gets the drone, so a test's subscriptions
        // see only events raised after it.
        drone->Construct();
        return drone;
    }

    std::vector<DroneEnd> ends;
    // The mission count enemies join, when a test places enemies.
    IScoutDrone* scoutDrone = nullptr;

private:
    engine::Event<IDrone*> _spawned;
    engine::Event<glm::vec3, EnemyId> _destroyed;
    IDrone* _strikeDrone = nullptr;
};

class StrikeDroneRig {
public:
    StrikeDroneRig() : _run(_engine) {
        _setup = &_run.Add<IDroneSetupService>(std::make_unique<DroneSetupService>());
        _factory = &_run.Add<norix::IFactoryService>(std::make_unique<norix::FactoryService>());
        _difficulty = &_run.Add<IGameDifficultyService>(std::make_unique<BatteryDifficulty>());
        _run.Setup();
        _input = _run.Container().RegisterSingle<IInputWrapperService>(
            std::make_unique<InputWrapperService>(), norix::ServiceType::Scene);
        // The raw pointer is taken before the move, because the container owns the spawner
        // afterwards and the rig needs the concrete type for Launch and ends.
        auto spawner = std::make_unique<LaunchingSpawner>();
        _spawner = spawner.get();
        _run.Container().RegisterSingle<IDroneSpawnerService>(std::move(spawner),
                                                              norix::ServiceType::Scene);
        const engine::Task<> scene =
            _run.Container().SetupFromBehaviourAsync(norix::ServiceType::Scene);
        // The scene pass has to finish without a frame being run. EXPECT is used because
        // GoogleTest's ASSERT macros return from the function, which a constructor does not allow.
        EXPECT_TRUE(scene.IsCompleted());
        _spawnPoint = &engine::GameObject::Create("StrikeDroneSpawnPoint");
    }
    // This body runs before the members are destroyed, so the scene services shut down while the
    // container and engine still exist.
    ~StrikeDroneRig() { _run.Container().DestroyFromBehaviour(norix::ServiceType::Scene); }
    StrikeDroneRig(const StrikeDroneRig&) = delete;
    StrikeDroneRig& operator=(const StrikeDroneRig&) = delete;

    IDroneSetupService& Setup() { return *_setup; }
    BatteryDifficulty& Difficulty() { return *_difficulty; }
    LaunchingSpawner& Spawner() { return *_spawner; }
    norix::IFactoryService& Factory() { return *_factory; }
    IInputWrapperService& Input() { return *_input; }
    const DroneSetupSettings& Settings() { return _setup->GetDroneSetupSettings(); }

    // A flat ground whose top is at `top`.
    void Ground(float top) { Box("Ground", {0.0f, top - 1.0f, 0.0f}, {4000.0f, 2.0f, 4000.0f}); }
    engine::GameObject& Obstacle(const glm::vec3& position,
                                 const glm::vec3& size = {0.5f, 0.5f, 0.5f}) {
        return Box("Objects", position, size);
    }
    // The layer name doubles as the object's name. The position is the centre and the size the
    // full edge length: Ground(0) gives a centre at -1 and a height of 2, so the box spans -2 to
    // 0.
    engine::GameObject& Box(const char* layer, const glm::vec3& position, const glm::vec3& size) {
        engine::GameObject& box = engine::GameObject::Create(layer);
        box.SetLayer(engine::LayerMask::NameToLayer(layer));
        box.GetTransform().SetPosition(position);
        box.AddComponent<engine::BoxCollider>().SetSize(size);
        return box;
    }

    StrikeDrone* Launch(const glm::vec3& at) {
        _spawnPoint->GetTransform().SetPosition(at);
        return _spawner->Launch(*_setup, *_factory, _spawnPoint->GetTransform());
    }

    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            _engine->Step(engine::Time::kFixedDeltaTime);
        }
    }
    // Adding 0.5 rounds to the nearest step, so a quotient slightly under a whole number does not
    // lose one. With steps of 0.02 s, 2.1 s gives 105 steps.
    void Seconds(double seconds) {
        Steps(static_cast<int>(seconds / engine::Time::kFixedDeltaTime + 0.5));
    }

private:
    // Must stay above _run, which is built from it; members are also destroyed in reverse, so the
    // services go first.
    GameTestEngine _engine;
    GameServicesRun _run;
    IDroneSetupService* _setup = nullptr;
    norix::IFactoryService* _factory = nullptr;
    BatteryDifficulty* _difficulty = nullptr;
    IInputWrapperService* _input = nullptr;
    LaunchingSpawner* _spawner = nullptr;
    engine::GameObject* _spawnPoint = nullptr;
};

}  // namespace game::testing
