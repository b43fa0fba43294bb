// One frame of the player loop over many enabled behaviours that each have an Update: the cost
// of the loop per update, and heap allocations per steady-state frame (which must be zero).

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "bench/support/BenchMain.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/Engine.h"

namespace {}

namespace {

class Spinner final : public engine::Behaviour {
public:
    void Update() override { _angle += 0.5f; }
    float _angle = 0.0f;
};

void BM_FrameOverBehaviours(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    const auto dataDir = std::filesystem::temp_directory_path() / "sortie-bench";
    engine::EngineOptions options;
    options.dataDir = dataDir;
    options.echoLog = false;
    engine::Engine engine(options);
    for (int i = 0; i < count; ++i) {
        engine::GameObject::Create("Spinner").AddComponent<Spinner>();
    }
    for (int i = 0; i < 10; ++i) {
        engine.Step();  // past Start and the first growth of every list
    }
    std::int64_t allocations = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        const std::int64_t before = bench::HeapAllocations();
        engine.Step();
        allocations += bench::HeapAllocations() - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(frames));
    state.counters["ns_per_update"] =
        benchmark::Counter(static_cast<double>(count) * static_cast<double>(frames),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_FrameOverBehaviours)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

SORTIE_BENCH_MAIN();
