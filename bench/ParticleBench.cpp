// Steady battle effects: four wrecks burning, six vehicles driving with their dust and a blast's
// fire, smoke and sparks going off again and again, every pool full and recycling. One engine
// frame of simulating them (headless), and of simulating and drawing them (an offscreen window,
// where the driver allows one), and of the same view without them (argument 2: a software
// driver may defer a frame that holds nothing but a clear, so take it as a floor). Reports
// heap allocations per steady frame, which must be zero, the particles in flight and the draw calls
// of a frame.

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "bench/support/AssetRoot.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderModule.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"

namespace {

void Place(const char* prefab, const glm::vec3& at, std::vector<engine::GameObject*>* out) {
    const engine::GameObject* original = engine::Resources::Current().LoadPrefab(prefab);
    if (original == nullptr) {
        return;
    }
    engine::GameObject& copy = engine::Instantiate(*original, at, glm::quat(1, 0, 0, 0));
    if (out != nullptr) {
        out->push_back(&copy);
    }
}

void BM_BattleEffects(benchmark::State& state) {
    const bool windowed = state.range(0) != 0;
    const bool effects = state.range(0) != 2;  // 2: the same view without them
    const auto dataDir = std::filesystem::temp_directory_path() / "sortie-bench-particles";
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::EngineOptions options;
    options.dataDir = dataDir;
    options.assetsDir = bench::AssetRoot();
    options.echoLog = false;
    options.headless = !windowed;
    options.width = 1280;
    options.height = 720;
    engine::Engine engine(options);
    auto* renderer = engine.Module<engine::RenderModule>();
    if (windowed && (renderer == nullptr || !renderer->IsDrawing())) {
        state.SkipWithError("no offscreen window here");
        return;
    }
    engine::GameObject& eye = engine::GameObject::Create("Camera");
    eye.AddComponent<engine::Camera>().farClipPlane = 500.0f;
    eye.GetTransform().SetPositionAndRotation(
        {0, 12, -40}, glm::quatLookAtLH(glm::normalize(glm::vec3(0, -0.25f, 1)), {0, 1, 0}));
    std::vector<engine::GameObject*> vehicles;
    std::vector<engine::GameObject*> blast;
    if (effects) {
        for (int i = 0; i < 4; ++i) {
            Place("Prefabs/Effects/BurningWreck", {-15.0f + 10.0f * i, 1, 10}, nullptr);
        }
        for (int i = 0; i < 6; ++i) {
            Place("Prefabs/Effects/VehicleDust", {-25.0f + 10.0f * i, 0, 0}, &vehicles);
        }
        Place("Prefabs/Effects/Explosion", {0, 1, 20}, &blast);
    }
    // The blast's emitters loop, so it goes off every cycle for as long as the benchmark runs,
    // and it is not removed at its longest life.
    if (!blast.empty()) {
        blast[0]->GetComponent<engine::ParticleEffect>()->SetEnabled(false);
    }
    for (engine::ParticleSystem* system : engine::ParticleSystem::AllEnabled()) {
        if (!blast.empty() && system->GetTransform().GetParent() == &blast[0]->GetTransform()) {
            system->settings.loop = true;
            system->settings.duration = 1.5f;
            system->Play();
        }
    }
    float time = 0.0f;
    const auto drive = [&] {
        time += 1.0f / 60.0f;
        for (std::size_t i = 0; i < vehicles.size(); ++i) {
            vehicles[i]->GetTransform().SetPosition(
                {-25.0f + 10.0f * static_cast<float>(i), 0.0f, 8.0f * std::sin(time * 0.7f)});
        }
        engine.Step(1.0f / 60.0f);
    };
    for (int i = 0; i < 600; ++i) {
        drive();  // ten seconds: every pool has filled and every list has grown
    }
    std::int64_t allocations = 0;
    std::int64_t frames = 0;
    std::size_t particles = 0;
    for (auto _ : state) {
        const std::int64_t before = bench::HeapAllocations();
        drive();
        allocations += bench::HeapAllocations() - before;
        ++frames;
    }
    for (const engine::ParticleSystem* system : engine::ParticleSystem::AllEnabled()) {
        particles += system->Particles().size();
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(frames));
    state.counters["particles"] = benchmark::Counter(static_cast<double>(particles));
    state.counters["emitters"] =
        benchmark::Counter(static_cast<double>(engine::ParticleSystem::AllEnabled().size()));
    if (windowed) {
        state.counters["draw_calls"] =
            benchmark::Counter(static_cast<double>(renderer->DrawCallsLastFrame()));
    }
    std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_BattleEffects)->Arg(0)->Arg(1)->Arg(2)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
