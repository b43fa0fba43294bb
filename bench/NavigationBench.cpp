// One navigation update of a crowd of agents patrolling a field with obstacles: the time per
// update, and heap allocations per update in steady state (operator new and Detour's own
// allocator both counted; both must stay at zero).

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "bench/support/BenchMain.h"
#include "bench/support/LibraryAllocations.h"
#include "bench/support/MeasureEach.h"

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavigationModule.h"
#include "engine/render/MeshFilter.h"
#include "engine/runtime/Engine.h"

namespace {

// Builds a flat field with a ring of obstacles, bakes its navigation mesh, and sends agents back
// and forth across it. Whole engine steps warm the scene up; after that only the navigation
// module's update and the retargeting that keeps agents moving are measured. The patrol list links
// the two phases, holding each agent's two ends and current direction.
constexpr float kFrame = 1.0f / 60.0f;

engine::GameObject& Shape(engine::PrimitiveType type, const glm::vec3& position,
                          const glm::vec3& scale, bool walkable) {
    engine::GameObject& object = engine::GameObject::Create("Shape");
    object.GetTransform().SetPosition(position);
    object.GetTransform().SetLocalScale(scale);
    object.AddComponent<engine::MeshFilter>().primitive = type;
    object.AddComponent<engine::NavMeshSurface>().walkable = walkable;
    return object;
}

// Each agent drives between two points across the field and turns back on arrival.
struct Patrol {
    // Not owned: the component belongs to its game object, so the engine must outlive the list.
    engine::NavMeshAgent* agent;
    glm::vec3 a;
    glm::vec3 b;
    // Starts true to match the first destination set, which is b.
    bool towardB = true;
};

void BM_CrowdUpdate(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    bench::CountLibraryAllocations();
    const auto dataDir = std::filesystem::temp_directory_path() / "sortie-bench-navigation";
    engine::EngineOptions options;
    options.dataDir = dataDir;
    options.echoLog = false;
    engine::Engine engine(options);
    auto& navigation = *engine.Module<engine::NavigationModule>();

    Shape(engine::PrimitiveType::Plane, {0, 0, 0}, {120, 1, 120}, true);
    for (int i = 0; i < 6; ++i) {
        // 1.047 is about a sixth of a turn in radians, so six boxes space evenly on a circle of
        // radius 18.
        const float angle = static_cast<float>(i) * 1.047f;
        Shape(engine::PrimitiveType::Box, {18 * std::cos(angle), 1, 18 * std::sin(angle)},
              {5, 2, 5}, false);
    }
    // Baked once the ground and boxes stand, since the mesh is made from what the scene holds now.
    navigation.BakeActiveScene();

    std::vector<Patrol> patrols;
    for (int i = 0; i < count; ++i) {
        const float angle = 6.2832f * static_cast<float>(i) / static_cast<float>(count);
        const glm::vec3 a(40 * std::cos(angle), 0, 40 * std::sin(angle));
        engine::GameObject& object = engine::GameObject::Create("Agent");
        object.GetTransform().SetPosition(a);
        auto& agent = object.AddComponent<engine::NavMeshAgent>();
        agent.SetSpeed(6.0f);
        agent.SetStoppingDistance(1.0f);
        // Agent 0 goes from (40, 0, 0) to (-33, 0, 0), so the boxes near x = 18 and x = -18 block
        // its straight line.
        patrols.push_back({&agent, a, -a * 0.9f + glm::vec3(3, 0, 0)});
        agent.SetDestination(patrols.back().b);
    }
    const auto retarget = [&patrols] {
        for (Patrol& p : patrols) {
            // A pending request also has no path yet; without the first test the agent would flip
            // direction before its route arrived.
            if (!p.agent->PathPending() && !p.agent->HasPath()) {
                p.towardB = !p.towardB;
                p.agent->SetDestination(p.towardB ? p.b : p.a);
            }
        }
    };
    // Past placement, the first routes and every buffer's first growth.
    for (int i = 0; i < 240; ++i) {
        engine.Step(kFrame);
        retarget();
    }

    for (const Patrol& p : patrols) {
        if (!p.agent->IsOnNavMesh()) {
            state.SkipWithError("an agent is not on the navigation mesh");
            return;
        }
    }

    // Calling the module directly keeps the rest of the engine step out of the figures, while
    // requests for new routes stay in.
    bench::MeasureEach(state, "update", [&] {
        navigation.Update(kFrame);
        retarget();
    });
    int driving = 0;
    for (const Patrol& p : patrols) {
        driving += p.agent->HasPath() ? 1 : 0;
    }
    state.counters["driving_at_end"] = benchmark::Counter(driving);
    // The engine object lives until the function returns, so it is shut down explicitly before its
    // data folder is deleted.
    engine.Shutdown();
    std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_CrowdUpdate)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

SORTIE_BENCH_MAIN();
