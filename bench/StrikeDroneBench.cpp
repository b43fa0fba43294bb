// One physics step of flying strike drones built from the authored template, each with its
// flight model, altitude ray, battery and signal timers and spinning blades, with 1 and 100
// drones at once: the median time per step and the heap allocations per steady step, counted
// through every form of operator new and through Bullet's own allocator.

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "bench/support/AssetRoot.h"
#include "bench/support/BenchMain.h"
#include "bench/support/LibraryAllocations.h"
#include "bench/support/MeasureEach.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Engine.h"
#include "framework/core/FactoryService.h"
#include "framework/core/NorixSettings.h"
#include "framework/core/ResourcesExtensions.h"
#include "framework/core/Service.h"
#include "framework/core/ServiceBase.h"
#include "game/core/IDroneSpawnerService.h"
#include "game/core/IGameDifficultyService.h"
#include "game/drones/InputWrapperService.h"
#include "game/drones/StrikeDrone.h"
#include "game/services/DroneSetupService.h"
#include "game/services/DroneStaticData.h"
#include "game/services/GameDifficultyStaticData.h"

namespace {

// Passed to every Step below, so that a frame covers exactly one fixed step of time.
constexpr float kStep = engine::Time::kFixedDeltaTime;

// Emits the inline Component::GetTransform here: game/enemies/VehicleAI.cpp calls it without
// its definition in sight, which an optimised link cannot resolve otherwise.
[[maybe_unused]] engine::Transform& (engine::Component::*const kKeepGetTransform)() const =
    &engine::Component::GetTransform;

// A battery far longer than any run, so no drone falls while it is measured.
class LongBattery final : public norix::ServiceBase, public game::IGameDifficultyService {
public:
    // The map stores the address of the `_data` member, so the object must stay where it was
    // built. It is created on the heap and handed over by pointer, which keeps that address valid.
    LongBattery() {
        _data.GameDifficultyId = game::GameDifficultyId::Normal;
        _data.BatteryChargeMin = 100000;
        _all[game::GameDifficultyId::Normal] = &_data;
    }
    const std::map<game::GameDifficultyId, const game::GameDifficultyStaticData*>& GameDifficulty()
        const override {
        return _all;
    }
    game::GameDifficultyId GetGameDifficultyId() const override {
        return game::GameDifficultyId::Normal;
    }
    void SelectGameDifficulty(game::GameDifficultyId /*id*/) override {}
    // The id is ignored: whichever difficulty is asked for, the answer is the long battery.
    const game::GameDifficultyStaticData* GetStaticData(game::GameDifficultyId /*id*/) override {
        return &_data;
    }

private:
    game::GameDifficultyStaticData _data;
    std::map<game::GameDifficultyId, const game::GameDifficultyStaticData*> _all;
};

// Counts the drones that end; a steady run has none.
class CountingSpawner final : public norix::ServiceBase, public game::IDroneSpawnerService {
public:
    engine::Event<game::IDrone*>& OnStrikeDroneSpawned() override { return _spawned; }
    engine::Event<glm::vec3, game::EnemyId>& OnStrikeDroneDestroyed() override {
        return _destroyed;
    }
    // Launch overwrites `current` each time, so with 100 drones this returns the last one
    // launched.
    game::IDrone* GetStrikeDrone() const override { return current; }
    game::IScoutDrone* GetScoutDrone() const override { return nullptr; }
    void SpawnScoutDrone() override {}
    void SpawnStrikeDrone() override {}
    // Only counts the call. The drone object is left alone and the destroyed event is not raised;
    // the count ends up in the drones_lost counter.
    void DestroyStrikeDrone(glm::vec3 /*position*/, game::EnemyId /*enemyId*/) override { ++ended; }

    game::IDrone* current = nullptr;
    int ended = 0;

private:
    engine::Event<game::IDrone*> _spawned;
    engine::Event<glm::vec3, game::EnemyId> _destroyed;
};

class DroneServices {
public:
    DroneServices() : _container(std::make_unique<norix::Service>(_settings)) {
        _setup = _container->RegisterSingle<game::IDroneSetupService>(
            std::make_unique<game::DroneSetupService>(), norix::ServiceType::Project);
        _factory = _container->RegisterSingle<norix::IFactoryService>(
            std::make_unique<norix::FactoryService>(), norix::ServiceType::Project);
        _container->RegisterSingle<game::IGameDifficultyService>(std::make_unique<LongBattery>(),
                                                                 norix::ServiceType::Project);
        _input = _container->RegisterSingle<game::IInputWrapperService>(
            std::make_unique<game::InputWrapperService>(), norix::ServiceType::Scene);
        // The raw pointer is taken before the move, because the service is registered under its
        // interface while the benchmark needs the concrete type to set `current` and read `ended`.
        auto spawner = std::make_unique<CountingSpawner>();
        _spawner = spawner.get();
        _container->RegisterSingle<game::IDroneSpawnerService>(std::move(spawner),
                                                               norix::ServiceType::Scene);
        (void)_container->SetupFromBehaviourAsync(norix::ServiceType::Project);
        (void)_container->SetupFromBehaviourAsync(norix::ServiceType::Scene);
    }
    // Takes the scopes down in the reverse of the set-up order, so project services are still up
    // while scene services are being destroyed.
    ~DroneServices() {
        _container->DestroyFromBehaviour(norix::ServiceType::Scene);
        _container->DestroyFromBehaviour(norix::ServiceType::Project);
    }
    DroneServices(const DroneServices&) = delete;
    DroneServices& operator=(const DroneServices&) = delete;

    // The set-up's drone template at `position`, constructed as the spawner does; false when
    // the template is not there.
    bool Launch(const glm::vec3& position) {
        const game::DroneStaticData* data = _setup->GetStaticData(_setup->GetDroneId());
        const auto* prefab =
            data == nullptr
                ? nullptr
                : norix::ResourcesExtensions::LoadResources<engine::GameObject>(data->Prefab);
        if (prefab == nullptr) {
            return false;
        }
        auto& point = engine::GameObject::Create("StrikeDroneSpawnPoint");
        point.GetTransform().SetPosition(position);
        engine::GameObject& created = _factory->Instantiate(*prefab, point.GetTransform());
        auto* drone = created.GetComponent<game::StrikeDrone>();
        _spawner->current = drone;
        _last = drone;
        drone->Construct();
        return true;
    }

    game::IDroneSetupService& Setup() { return *_setup; }
    game::IInputWrapperService& Input() { return *_input; }
    CountingSpawner& Spawner() { return *_spawner; }
    game::StrikeDrone& Last() { return *_last; }

private:
    norix::NorixSettings _settings;
    std::unique_ptr<norix::Service> _container;
    game::IDroneSetupService* _setup = nullptr;
    norix::IFactoryService* _factory = nullptr;
    game::IInputWrapperService* _input = nullptr;
    CountingSpawner* _spawner = nullptr;
    game::StrikeDrone* _last = nullptr;
};

engine::EngineOptions BenchOptions(const std::filesystem::path& dataDir) {
    engine::EngineOptions options;
    options.dataDir = dataDir;
    options.assetsDir = bench::AssetRoot();
    options.echoLog = false;
    options.mute = true;
    return options;
}

// The layer name also serves as the object's name, and it has to be a name that LayerMask knows.
void Box(const char* layer, const glm::vec3& position, const glm::vec3& size) {
    auto& box = engine::GameObject::Create(layer);
    box.SetLayer(engine::LayerMask::NameToLayer(layer));
    box.GetTransform().SetPosition(position);
    box.AddComponent<engine::BoxCollider>().SetSize(size);
}

// A pilot's left thumb in manual flight, where the throttle alone sets the climb: holds the
// level it starts at by the height and climb of one drone (all of them fly alike), so the drones
// neither leave the signal's range nor fall, however many steps are measured.
class HoldLevel {
public:
    HoldLevel(game::IInputWrapperService& input, const engine::Transform& drone)
        : _input(input), _drone(drone), _level(drone.GetPosition().y), _last(_level) {}

    void BeforeStep() {
        const float y = _drone.GetPosition().y;
        const float climb = (y - _last) / kStep;
        _last = y;
        _trim = std::clamp(_trim + 0.002f * (_level - y), 0.0f, 1.0f);
        _input.SetJoystickInput(
            game::InputJoystickType::Throttle,
            std::clamp(_trim + 0.05f * (_level - y) - 0.05f * climb, 0.0f, 1.0f));
    }

private:
    game::IInputWrapperService& _input;
    const engine::Transform& _drone;
    float _level;
    float _last;
    float _trim = 0.5f;
};

// Arguments: the number of drones, then the flight mode (1 assisted, 4 manual).
void BM_StrikeDroneStep(benchmark::State& state) {
    bench::CountLibraryAllocations();
    const auto dataDir = std::filesystem::temp_directory_path() / "sortie-bench-strike-drone";
    {
        auto keep = kKeepGetTransform;
        benchmark::DoNotOptimize(keep);
        engine::Engine engine(BenchOptions(dataDir));
        Box("Ground", {0, -1, 0}, {3000, 2, 3000});
        DroneServices services;
        const auto mode = static_cast<game::MovementId>(state.range(1));
        game::IDroneSetupService& setup = services.Setup();
        setup.SetMovementSettings(mode, setup.PitchInversion(), setup.YawSensitivity(),
                                  setup.PitchSensitivity(), setup.RollSensitivity());
        const auto count = static_cast<int>(state.range(0));
        for (int i = 0; i < count; ++i) {
            const glm::vec3 at{4.0f * static_cast<float>(i % 10), 40.0f,
                               4.0f * static_cast<float>(i / 10)};
            if (!services.Launch(at)) {
                state.SkipWithError("the strike drone template did not load");
                return;
            }
        }
        // Obstacles high above the flight level: inside every drone's interference radius for
        // a while, never touched.
        for (int i = 0; i < 10; ++i) {
            Box("Objects", {8.0f * static_cast<float>(i), 47.0f, 20.0f}, {1, 1, 1});
        }
        game::IInputWrapperService& input = services.Input();
        input.SetJoystickInput(game::InputJoystickType::Throttle,
                               mode == game::MovementId::Acro ? 0.5f : 0.4f);
        input.SetJoystickInput(game::InputJoystickType::Yaw, 0.3f);
        std::optional<HoldLevel> pilot;
        if (mode == game::MovementId::Acro) {
            pilot.emplace(input, services.Last().GetTransform());
        }
        const auto step = [&] {
            if (pilot) {
                pilot->BeforeStep();
            }
            engine.Step(kStep);
        };
        for (int i = 0; i < 200; ++i) {
            step();  // past Start, the first ticks and the first growth of every list
        }
        bench::MeasureEach(state, "step", step);
        const auto flying = engine::World::Current().FindObjectsOfType<game::StrikeDrone>().size();
        state.counters["drones_lost"] = benchmark::Counter(services.Spawner().ended);
        state.counters["drones_flying"] = benchmark::Counter(static_cast<double>(flying));
        if (const auto* body = services.Last().GetGameObject().GetComponent<engine::Rigidbody>()) {
            // The floor's drone flies as fast, so that the same sweeps run.
            state.counters["speed_mps"] = benchmark::Counter(glm::length(body->GetVelocity()));
        }
        if (services.Spawner().ended > 0 || flying != static_cast<std::size_t>(count)) {
            state.SkipWithError("a drone was lost while it was measured");
        }
    }
    std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_StrikeDroneStep)
    ->Args({1, 1})
    ->Args({1, 4})
    ->Args({100, 1})
    ->Args({100, 4})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

SORTIE_BENCH_MAIN();
