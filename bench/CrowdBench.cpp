// One crowd step at the crowd's own rate, on the floor program's scenario: agents walking to
// random targets at least 100 m away on flat 200 x 200 m ground. The bare case steps a Detour crowd
// alone on the same baked mesh with the same agent and avoidance parameters; the game's case steps
// the navigation module (the crowd, writing back, placing the objects). Both report the mean
// speed at the end, so a cheaper avoidance that jams the crowd shows as a slower one.

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "bench/support/BenchMain.h"
#include "bench/support/LibraryAllocations.h"
#include "bench/support/MeasureEach.h"

#include <DetourCrowd.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/navigation/CrowdSettings.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavigationModule.h"
#include "engine/render/MeshFilter.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Resources.h"

namespace {

constexpr float kHalf = 100.0f;
constexpr float kRadius = 0.6f;
constexpr float kHeight = 2.0f;
constexpr float kSpeed = 3.5f;
constexpr float kAcceleration = 8.0f;
constexpr int kWarmUpSteps = 50;
constexpr int kRetargetEvery = 150;  // steps: five seconds at 30 a second

// A headless engine with the flat ground baked, and a seeded source of far targets.
class Field {
public:
    Field()
        : _dataDir(std::filesystem::temp_directory_path() / "sortie-bench-crowd"),
          _engine(Options(_dataDir)) {
        engine::GameObject& ground = engine::GameObject::Create("Ground");
        ground.GetTransform().SetLocalScale({2 * kHalf, 1, 2 * kHalf});
        ground.AddComponent<engine::MeshFilter>().primitive = engine::PrimitiveType::Plane;
        ground.AddComponent<engine::NavMeshSurface>().walkable = true;
    }
    ~Field() {
        _engine.Shutdown();
        std::filesystem::remove_all(_dataDir);
    }
    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;

    engine::Engine& Engine() { return _engine; }
    engine::NavigationModule& Navigation() { return *_engine.Module<engine::NavigationModule>(); }
    // The settings asset the module steps by; changed before the first agent is placed.
    engine::CrowdSettings& Settings() {
        return *_engine.GetResources().Load<engine::CrowdSettings>(engine::CrowdSettings::kPath);
    }
    float Step() { return 1.0f / Settings().rate; }

    glm::vec3 RandomPoint() {
        std::uniform_real_distribution<float> coord(-kHalf + 2, kHalf - 2);
        return {coord(_random), 0.0f, coord(_random)};
    }
    glm::vec3 FarFrom(const glm::vec3& at) {
        glm::vec3 target;
        do {
            target = RandomPoint();
        } while (glm::distance(glm::vec2(at.x, at.z), glm::vec2(target.x, target.z)) < 100.0f);
        return target;
    }

private:
    static engine::EngineOptions Options(const std::filesystem::path& dataDir) {
        engine::EngineOptions options;
        options.dataDir = dataDir;
        options.echoLog = false;
        options.mute = true;
        return options;
    }

    std::filesystem::path _dataDir;
    engine::Engine _engine;
    std::mt19937 _random{42};
};

// Arguments: agents, then the avoidance depth and divisions (0: as the settings asset says).
void ApplyAvoidance(benchmark::State& state, engine::CrowdSettings& settings) {
    if (state.range(1) > 0) {
        settings.avoidanceDepth = static_cast<int>(state.range(1));
    }
    if (state.range(2) > 0) {
        settings.avoidanceDivisions = static_cast<int>(state.range(2));
    }
    state.counters["depth"] = benchmark::Counter(settings.avoidanceDepth);
    state.counters["divisions"] = benchmark::Counter(settings.avoidanceDivisions);
}

// Frames of `frame` seconds of game time each (0: one crowd step each), the crowd stepping at
// `rate` (negative: as the settings say; 0: once per frame, as it did before it had a rate).
void RunGameCrowd(benchmark::State& state, float frame, float rate) {
    bench::CountLibraryAllocations();
    Field field;
    if (rate >= 0.0f) {
        field.Settings().rate = rate;
    } else {
        ApplyAvoidance(state, field.Settings());
    }
    if (!field.Navigation().BakeActiveScene()) {
        state.SkipWithError("the ground did not bake");
        return;
    }
    const auto count = static_cast<int>(state.range(0));
    std::vector<engine::NavMeshAgent*> agents;
    std::vector<glm::vec3> targets;
    for (int i = 0; i < count; ++i) {
        engine::GameObject& object = engine::GameObject::Create("Agent");
        object.GetTransform().SetPosition(field.RandomPoint());
        auto& agent = object.AddComponent<engine::NavMeshAgent>();
        agent.SetRadius(kRadius);
        agent.SetHeight(kHeight);
        agent.SetSpeed(kSpeed);
        agent.SetAcceleration(kAcceleration);
        agents.push_back(&agent);
    }
    const float step = field.Settings().rate > 0.0f ? 1.0f / field.Settings().rate : frame;
    if (frame <= 0.0f) {
        frame = step;
    }
    field.Navigation().Update(step);  // placed
    for (engine::NavMeshAgent* agent : agents) {
        targets.push_back(field.FarFrom(agent->GetTransform().GetPosition()));
        agent->SetDestination(targets.back());
    }
    for (int i = 0; i < kWarmUpSteps; ++i) {
        field.Navigation().Update(step);
    }
    for (const engine::NavMeshAgent* agent : agents) {
        if (!agent->IsOnNavMesh() || !agent->HasPath()) {
            state.SkipWithError("an agent is off the mesh or has no route after the warm-up");
            return;
        }
    }
    const int retargetEvery = static_cast<int>(kRetargetEvery * step / frame + 0.5f);
    int frames = 0;
    bench::MeasureEach(state, frame == step ? "step" : "frame", [&] {
        field.Navigation().Update(frame);
        if (++frames % retargetEvery == 0) {
            state.PauseTiming();
            for (std::size_t i = 0; i < agents.size(); ++i) {
                const glm::vec3 at = agents[i]->GetTransform().GetPosition();
                if (glm::distance(at, targets[i]) < 5.0f) {
                    targets[i] = field.FarFrom(at);
                    agents[i]->SetDestination(targets[i]);
                }
            }
            state.ResumeTiming();
        }
    });
    float speed = 0.0f;
    int overlapping = 0;  // pairs standing into each other: what avoidance is there to prevent
    for (std::size_t i = 0; i < agents.size(); ++i) {
        speed += glm::length(agents[i]->GetVelocity()) / static_cast<float>(count);
        const glm::vec3 a = agents[i]->GetTransform().GetPosition();
        for (std::size_t j = i + 1; j < agents.size(); ++j) {
            const glm::vec3 b = agents[j]->GetTransform().GetPosition();
            overlapping += glm::distance(a, b) < 1.5f * kRadius ? 1 : 0;
        }
    }
    state.counters["mean_speed"] = benchmark::Counter(speed);
    state.counters["overlapping_pairs"] = benchmark::Counter(overlapping);
    if (speed < 1.0f) {
        state.SkipWithError("the agents hardly walk");
    }
}

void BM_GameCrowdStep(benchmark::State& state) {
    RunGameCrowd(state, 0.0f, -1.0f);
}

// One 1/120 s frame: the crowd at its rate against once per frame (rate 0).
void BM_GameCrowdFrame(benchmark::State& state) {
    RunGameCrowd(state, 1.0f / 120.0f, static_cast<float>(state.range(1)));
}

// The same on a bare Detour crowd over the mesh the engine baked.
void BM_BareCrowdStep(benchmark::State& state) {
    bench::CountLibraryAllocations();
    Field field;
    engine::CrowdSettings& settings = field.Settings();
    ApplyAvoidance(state, settings);
    if (!field.Navigation().BakeActiveScene()) {
        state.SkipWithError("the ground did not bake");
        return;
    }
    engine::NavMeshData& mesh = *field.Navigation().Mesh();
    const auto count = static_cast<int>(state.range(0));
    dtCrowd* crowd = dtAllocCrowd();
    crowd->init(count, kRadius, &mesh.Detour());
    crowd->getEditableFilter(0)->setIncludeFlags(engine::NavMeshData::kWalkFlag);
    dtObstacleAvoidanceParams avoidance = *crowd->getObstacleAvoidanceParams(0);
    avoidance.velBias = 0.5f;
    avoidance.adaptiveDivs = static_cast<unsigned char>(settings.avoidanceDivisions);
    avoidance.adaptiveRings = static_cast<unsigned char>(settings.avoidanceRings);
    avoidance.adaptiveDepth = static_cast<unsigned char>(settings.avoidanceDepth);
    crowd->setObstacleAvoidanceParams(1, &avoidance);
    dtCrowdAgentParams params{};
    params.radius = kRadius;
    params.height = kHeight;
    params.maxAcceleration = kAcceleration;
    params.maxSpeed = kSpeed;
    params.collisionQueryRange = kRadius * 12.0f;
    params.pathOptimizationRange = kRadius * 30.0f;
    params.separationWeight = 2.0f;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS |
                         DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION | DT_CROWD_OBSTACLE_AVOIDANCE;
    params.obstacleAvoidanceType = 1;
    std::vector<glm::vec3> targets(static_cast<std::size_t>(count));
    const auto retarget = [&](int i) {
        const float* at = crowd->getAgent(i)->npos;
        targets[static_cast<std::size_t>(i)] = field.FarFrom({at[0], at[1], at[2]});
        glm::vec3 onMesh;
        dtPolyRef polygon = 0;
        return mesh.FindNearest(targets[static_cast<std::size_t>(i)], {2, 4, 2}, onMesh, polygon) &&
               crowd->requestMoveTarget(i, polygon, &onMesh.x);
    };
    // Starts first, then targets, drawn as the game's case draws them.
    bool ok = true;
    for (int i = 0; i < count && ok; ++i) {
        glm::vec3 start;
        dtPolyRef polygon = 0;
        ok = mesh.FindNearest(field.RandomPoint(), {2, 4, 2}, start, polygon) &&
             crowd->addAgent(&start.x, &params) == i;
    }
    for (int i = 0; i < count && ok; ++i) {
        ok = retarget(i);
    }
    const float step = field.Step();
    for (int i = 0; i < kWarmUpSteps && ok; ++i) {
        crowd->update(step, nullptr);
    }
    for (int i = 0; i < count && ok; ++i) {
        ok = crowd->getAgent(i)->targetState == DT_CROWDAGENT_TARGET_VALID;
    }
    if (!ok) {
        dtFreeCrowd(crowd);
        state.SkipWithError("an agent, its place or its route could not be made");
        return;
    }
    int steps = 0;
    bench::MeasureEach(state, "step", [&] {
        crowd->update(step, nullptr);
        if (++steps % kRetargetEvery == 0) {
            state.PauseTiming();
            for (int i = 0; i < count; ++i) {
                const float* at = crowd->getAgent(i)->npos;
                if (glm::distance(glm::vec3(at[0], at[1], at[2]),
                                  targets[static_cast<std::size_t>(i)]) < 5.0f) {
                    retarget(i);
                }
            }
            state.ResumeTiming();
        }
    });
    float speed = 0.0f;
    for (int i = 0; i < count; ++i) {
        const float* v = crowd->getAgent(i)->vel;
        speed += glm::length(glm::vec3(v[0], v[1], v[2])) / static_cast<float>(count);
    }
    state.counters["mean_speed"] = benchmark::Counter(speed);
    dtFreeCrowd(crowd);
    if (speed < 1.0f) {
        state.SkipWithError("the agents hardly walk");
    }
}

void CrowdCases(benchmark::internal::Benchmark* b) {
    b->ArgNames({"agents", "depth", "divisions"});
    b->Args({10, 0, 0})->Args({200, 0, 0});
    b->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
}
BENCHMARK(BM_BareCrowdStep)->Apply(CrowdCases);
BENCHMARK(BM_GameCrowdStep)->Apply(CrowdCases);
BENCHMARK(BM_GameCrowdFrame)
    ->ArgNames({"agents", "rate"})
    ->Args({200, 0})
    ->Args({200, 30})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
// The avoidance effort the settings choose between, 200 agents: cost against mean speed.
BENCHMARK(BM_GameCrowdStep)
    ->ArgNames({"agents", "depth", "divisions"})
    ->Args({200, 1, 5})
    ->Args({200, 2, 5})
    ->Args({200, 3, 5})
    ->Args({200, 2, 7})
    ->Args({200, 5, 7})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace

SORTIE_BENCH_MAIN();
