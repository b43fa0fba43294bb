// One physics step (one fixed step of the player loop) with 1 and 100 bodies: flying bodies
// that get a thrust and a turn every step and ask for their altitude with a ray, and a pile of
// bodies resting on the ground with their contacts. Reports the median time per step and the
// heap allocations per steady step, counted both through operator new and through Bullet's own
// allocator (which bypasses operator new).

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "bench/support/BenchMain.h"
#include "bench/support/LibraryAllocations.h"
#include "bench/support/MeasureEach.h"

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <new>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Engine.h"

namespace {

constexpr float kStep = engine::Time::kFixedDeltaTime;

class Pilot final : public engine::Behaviour {
public:
    engine::Rigidbody* body = nullptr;
    float altitude = 20.0f;
    void FixedUpdate() override {
        const auto t = static_cast<float>(engine::Time::FixedTime());
        // Height hold on the measured altitude with a wobble, a push forward (to 8 m/s, fast
        // enough to be swept every step), a yaw and a pitch, then the spin reset of a flight
        // model. Circles of about 200 m, all alike, so no two bodies ever meet.
        const float lift = 9.81f + 2.0f * (20.0f - altitude) - 1.5f * body->GetVelocity().y;
        body->AddRelativeForce({0.3f * std::sin(t), lift + 0.5f * std::sin(2.0f * t), 4.0f});
        body->AddRelativeTorque({0.02f * std::cos(t), 0.05f, 0.0f});
        body->SetAngularVelocity({0, 0, 0});
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(body->GetPosition(), {0, -1, 0},
                                     std::numeric_limits<float>::infinity(), 1u, hit)) {
            altitude = hit.distance;
        }
    }
};

engine::EngineOptions BenchOptions(const std::filesystem::path& dataDir) {
    engine::EngineOptions options;
    options.dataDir = dataDir;
    options.echoLog = false;
    return options;
}

void Ground() {
    auto& ground = engine::GameObject::Create("Ground");
    ground.GetTransform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<engine::BoxCollider>().SetSize({2000, 1, 2000});
}

// A body with a solid box and a trigger sphere on a child, as a drone has.
engine::Rigidbody& Body(const glm::vec3& position) {
    auto& object = engine::GameObject::Create("Body");
    object.SetLayer(1);
    object.GetTransform().SetPosition(position);
    object.AddComponent<engine::BoxCollider>().SetSize({0.4f, 0.15f, 0.4f});
    auto& body = object.AddComponent<engine::Rigidbody>();
    body.SetLinearDrag(0.5f);
    auto& blades = engine::GameObject::Create("Blades");
    blades.SetLayer(1);
    blades.GetTransform().SetParent(&object.GetTransform(), false);
    auto& volume = blades.AddComponent<engine::SphereCollider>();
    volume.SetRadius(0.25f);
    volume.SetIsTrigger(true);
    return body;
}

void Measure(benchmark::State& state, engine::Engine& engine) {
    for (int i = 0; i < 200; ++i) {
        engine.Step(kStep);  // past Start, landing and the first growth of every list
    }
    bench::MeasureEach(state, "step", [&] { engine.Step(kStep); });
}

void BM_FlyingBodies(benchmark::State& state) {
    bench::CountLibraryAllocations();
    const auto dataDir = std::filesystem::temp_directory_path() / "sortie-bench-physics";
    {
        engine::Engine engine(BenchOptions(dataDir));
        Ground();
        const auto count = static_cast<int>(state.range(0));
        for (int i = 0; i < count; ++i) {
            engine::Rigidbody& body =
                Body({3.0f * static_cast<float>(i % 10), 20.0f, 3.0f * static_cast<float>(i / 10)});
            auto& pilot = body.GetGameObject().AddComponent<Pilot>();
            pilot.body = &body;
        }
        Measure(state, engine);
    }
    std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_FlyingBodies)
    ->Arg(1)
    ->Arg(100)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_RestingBodies(benchmark::State& state) {
    bench::CountLibraryAllocations();
    const auto dataDir = std::filesystem::temp_directory_path() / "sortie-bench-physics";
    {
        engine::Engine engine(BenchOptions(dataDir));
        Ground();
        const auto count = static_cast<int>(state.range(0));
        for (int i = 0; i < count; ++i) {
            // Two layers, so bodies lie on the ground and on each other.
            Body({1.0f * static_cast<float>(i % 10), 0.5f + 0.3f * static_cast<float>(i / 50),
                  1.0f * static_cast<float>((i / 10) % 5)});
        }
        Measure(state, engine);
    }
    std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_RestingBodies)
    ->Arg(1)
    ->Arg(100)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

SORTIE_BENCH_MAIN();
