// One physics step of flying strike-drone bodies, each with its flight model (assisted and
// manual), with 1 and 100 drones at once: the median time per step and the heap allocations per
// steady step, counted through every form of operator new and through Bullet's own allocator.

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "bench/support/AssetRoot.h"
#include "bench/support/BenchMain.h"
#include "bench/support/LibraryAllocations.h"
#include "bench/support/MeasureEach.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Engine.h"
#include "framework/core/NorixSettings.h"
#include "framework/core/Service.h"
#include "game/drones/InputWrapperService.h"
#include "game/drones/MovementAcro.h"
#include "game/drones/MovementCasual.h"
#include "game/services/DroneSetupService.h"

namespace {

constexpr float kStep = engine::Time::kFixedDeltaTime;

// Runs a flight model every physics step, as the strike drone does.
class FlightHost final : public engine::Behaviour {
public:
    void FixedUpdate() override { movement->PhysicsStep(); }

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
    }

    std::unique_ptr<game::IMovement> movement;
};

// The drone set-up and the scene's flight input, set up as the bootstraps do.
class FlightServices {
public:
    FlightServices() : _container(std::make_unique<norix::Service>(_settings)) {
        _setup = _container->RegisterSingle<game::IDroneSetupService>(
            std::make_unique<game::DroneSetupService>(), norix::ServiceType::Project);
        _input = _container->RegisterSingle<game::IInputWrapperService>(
            std::make_unique<game::InputWrapperService>(), norix::ServiceType::Scene);
        (void)_container->SetupFromBehaviourAsync(norix::ServiceType::Project);
        (void)_container->SetupFromBehaviourAsync(norix::ServiceType::Scene);
    }
    ~FlightServices() {
        _container->DestroyFromBehaviour(norix::ServiceType::Scene);
        _container->DestroyFromBehaviour(norix::ServiceType::Project);
    }
    FlightServices(const FlightServices&) = delete;
    FlightServices& operator=(const FlightServices&) = delete;

    game::IDroneSetupService& Setup() { return *_setup; }
    game::IInputWrapperService& Input() { return *_input; }

private:
    norix::NorixSettings _settings;
    std::unique_ptr<norix::Service> _container;
    game::IDroneSetupService* _setup = nullptr;
    game::IInputWrapperService* _input = nullptr;
};

engine::EngineOptions BenchOptions(const std::filesystem::path& dataDir) {
    engine::EngineOptions options;
    options.dataDir = dataDir;
    options.assetsDir = bench::AssetRoot();
    options.echoLog = false;
    options.mute = true;
    return options;
}

void Ground() {
    auto& ground = engine::GameObject::Create("Ground");
    ground.GetTransform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<engine::BoxCollider>().SetSize({2000, 1, 2000});
}

// A drone body: a solid box, a trigger sphere round the blades and the accelerometer child.
void Drone(const glm::vec3& position, game::MovementId mode) {
    auto& object = engine::GameObject::Create("StrikeDrone");
    object.SetLayer(1);
    object.GetTransform().SetPosition(position);
    object.AddComponent<engine::BoxCollider>().SetSize({0.4f, 0.12f, 0.4f});
    auto& body = object.AddComponent<engine::Rigidbody>();
    body.SetMass(0.9f);
    body.SetLinearDrag(0.5f);
    auto& blades = engine::GameObject::Create("Propellers");
    blades.SetLayer(1);
    blades.GetTransform().SetParent(&object.GetTransform(), false);
    auto& volume = blades.AddComponent<engine::SphereCollider>();
    volume.SetRadius(0.25f);
    volume.SetIsTrigger(true);
    auto& accelerometer = engine::GameObject::Create("Accelerometer");
    accelerometer.GetTransform().SetParent(&object.GetTransform(), false);
    auto& host = object.AddComponent<FlightHost>();
    if (mode == game::MovementId::Acro) {
        host.movement = std::make_unique<game::MovementAcro>(body, accelerometer.GetTransform());
    } else {
        host.movement = std::make_unique<game::MovementCasual>(body);
    }
}

// Arguments: the number of drones, then the flight mode (1 assisted, 4 manual).
void BM_FlightStep(benchmark::State& state) {
    bench::CountLibraryAllocations();
    const auto dataDir = std::filesystem::temp_directory_path() / "sortie-bench-flight";
    {
        engine::Engine engine(BenchOptions(dataDir));
        Ground();
        FlightServices services;
        const auto mode = static_cast<game::MovementId>(state.range(1));
        game::IDroneSetupService& setup = services.Setup();
        setup.SetMovementSettings(mode, setup.PitchInversion(), setup.YawSensitivity(),
                                  setup.PitchSensitivity(), setup.RollSensitivity());
        const auto count = static_cast<int>(state.range(0));
        for (int i = 0; i < count; ++i) {
            Drone({3.0f * static_cast<float>(i % 10), 20.0f, 3.0f * static_cast<float>(i / 10)},
                  mode);
        }
        // Circling: all drones alike, so no two ever meet. Manual needs throttle to stay up.
        game::IInputWrapperService& input = services.Input();
        input.SetJoystickInput(game::InputJoystickType::Throttle,
                               mode == game::MovementId::Acro ? 0.5f : 0.4f);
        input.SetJoystickInput(game::InputJoystickType::Yaw, 0.3f);
        for (int i = 0; i < 200; ++i) {
            engine.Step(kStep);  // past Start and the first growth of every list
        }
        bench::MeasureEach(state, "step", [&] { engine.Step(kStep); });
    }
    std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_FlightStep)
    ->ArgNames({"drones", "mode"})
    ->Args({1, static_cast<int>(game::MovementId::Casual)})
    ->Args({1, static_cast<int>(game::MovementId::Acro)})
    ->Args({100, static_cast<int>(game::MovementId::Casual)})
    ->Args({100, static_cast<int>(game::MovementId::Acro)})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

SORTIE_BENCH_MAIN();
