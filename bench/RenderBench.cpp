// One drawn frame of the DevPolygon mission at 1280 x 720 on the offscreen GL driver, from the
// scout camera as the mission opens and from a strike drone two seconds after its launch, on each
// quality preset, with the game clock stopped so every frame draws the same picture. Reports per
// frame the wall time (median and 95th percentile of the whole engine frame), the 3D pass's draw
// calls, triangles and binds (programs, textures, meshes), and the heap allocations of the
// program's own code.

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "bench/support/AssetRoot.h"
#include "bench/support/BenchMain.h"
#include "bench/support/LibraryAllocations.h"
#include "bench/support/MissionGame.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/RenderStats.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kSettleFrames = 120;  // the view settles; every buffer and texture is made
using Clock = std::chrono::steady_clock;

enum class View { Scout = 0, Strike = 1 };

double Percentile(std::vector<double> samples, double fraction) {
    if (samples.empty()) {
        return 0.0;
    }
    const auto at = static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1));
    std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(at),
                     samples.end());
    return samples[at];
}

void BM_RenderFrame(benchmark::State& state) {
    bench::CountLibraryAllocations();
    const auto view = static_cast<View>(state.range(0));
    const auto quality = static_cast<engine::QualityLevel>(state.range(1));
    bench::MissionGame game(bench::AssetRoot(), {}, glm::ivec2(1280, 720));
    auto* render = game.Engine().Module<engine::RenderModule>();
    if (render == nullptr || !render->IsDrawing()) {
        state.SkipWithError("no GL renderer on the offscreen driver");
        return;
    }
    std::string failure = game.EnterMission();
    if (failure.empty() && view == View::Strike) {
        failure = game.LaunchStrikeDrone();
    }
    if (!failure.empty()) {
        state.SkipWithError(failure.c_str());
        return;
    }
    // As a press in the settings area does: in force from the next frame.
    engine::RenderQuality::Apply(quality);
    game.Frames(kSettleFrames, kFrame);
    engine::Time::SetTimeScale(0.0f);  // the same picture every frame
    game.Frames(10, kFrame);

    std::vector<double> seconds;
    seconds.reserve(4096);
    engine::RenderStats total;
    std::int64_t allocations = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        const std::int64_t before = bench::HeapAllocations();
        const auto begin = Clock::now();
        game.Engine().Step(kFrame);
        const auto end = Clock::now();
        allocations += bench::HeapAllocations() - before;
        if (seconds.size() < seconds.capacity()) {
            seconds.push_back(std::chrono::duration<double>(end - begin).count());
        }
        const engine::RenderStats stats = render->StatsLastFrame();
        total.drawCalls += stats.drawCalls;
        total.triangles += stats.triangles;
        total.programBinds += stats.programBinds;
        total.textureBinds += stats.textureBinds;
        total.vertexArrayBinds += stats.vertexArrayBinds;
        total.instances += stats.instances;
        ++frames;
    }
    engine::Time::SetTimeScale(1.0f);
    engine::RenderQuality::Apply(engine::QualityLevel::Medium);
    const auto per = [frames](double n) {
        return benchmark::Counter(n / static_cast<double>(std::max<std::int64_t>(frames, 1)));
    };
    state.counters["median_ms"] = benchmark::Counter(Percentile(seconds, 0.5) * 1e3);
    state.counters["p95_ms"] = benchmark::Counter(Percentile(seconds, 0.95) * 1e3);
    state.counters["draw_calls"] = per(total.drawCalls);
    state.counters["triangles"] = per(total.triangles);
    state.counters["program_binds"] = per(total.programBinds);
    state.counters["texture_binds"] = per(total.textureBinds);
    state.counters["vao_binds"] = per(total.vertexArrayBinds);
    state.counters["instances"] = per(total.instances);
    state.counters["allocs_per_frame"] = per(static_cast<double>(allocations));
}
BENCHMARK(BM_RenderFrame)
    ->ArgNames({"view", "quality"})
    ->ArgsProduct({{static_cast<int>(View::Scout), static_cast<int>(View::Strike)},
                   {static_cast<int>(engine::QualityLevel::Low),
                    static_cast<int>(engine::QualityLevel::Medium),
                    static_cast<int>(engine::QualityLevel::High)}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);

}  // namespace

SORTIE_BENCH_MAIN();
