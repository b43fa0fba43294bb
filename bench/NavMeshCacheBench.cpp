// The navigation mesh of the real DevPolygon mission: a fresh bake against reading the baked mesh
// back from the data folder, and what a mission start costs in its worst frame either way. The
// mission is entered through the menu as a player does; the frame that loads it is compared with
// the median frame of steady play after it.

#include <benchmark/benchmark.h>

#include "bench/support/AssetRoot.h"
#include "bench/support/BenchMain.h"
#include "bench/support/MissionGame.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ILoopSystem.h"
#include "engine/navigation/NavMeshBaker.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshDiskCache.h"
#include "engine/navigation/NavMeshInput.h"
#include "engine/navigation/NavigationModule.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kSteadyFrames = 600;

std::filesystem::path RealAssets() {
    return bench::AssetRoot();
}

// The mission entered once for the whole program: its gathered walkable geometry.
struct Mission {
    std::unique_ptr<bench::MissionGame> game;
    std::unique_ptr<engine::NavMeshInput> input;
    std::string failure;
};

Mission& EnteredMission() {
    static Mission mission = [] {
        Mission m;
        m.game = std::make_unique<bench::MissionGame>(RealAssets(), nullptr);
        m.failure = m.game->EnterMission();
        if (m.failure.empty()) {
            m.input = std::make_unique<engine::NavMeshInput>(
                engine::NavMeshInput::Gather(m.game->Engine().GetWorld()));
        }
        return m;
    }();
    return mission;
}

void BM_NavMeshBake(benchmark::State& state) {
    Mission& mission = EnteredMission();
    if (!mission.failure.empty()) {
        state.SkipWithError(mission.failure.c_str());
        return;
    }
    const auto& settings = mission.game->Engine().Module<engine::NavigationModule>()->Settings();
    for (auto _ : state) {
        auto mesh = engine::NavMeshBaker::Bake(*mission.input, settings);
        benchmark::DoNotOptimize(mesh.get());
    }
    state.counters["triangles"] = static_cast<double>(mission.input->TriangleCount());
}

void BM_NavMeshCacheLoad(benchmark::State& state) {
    Mission& mission = EnteredMission();
    if (!mission.failure.empty()) {
        state.SkipWithError(mission.failure.c_str());
        return;
    }
    auto& navigation = *mission.game->Engine().Module<engine::NavigationModule>();
    const auto& settings = navigation.Settings();
    const std::uint64_t key = engine::NavMeshDiskCache::Key(mission.input->Hash(settings));
    const std::filesystem::path folder = mission.game->Engine().DataFolder() / "bench-navmesh";
    engine::NavMeshDiskCache cache(folder);
    cache.Save("DevPolygon", key, navigation.Mesh()->Detour());
    for (auto _ : state) {
        engine::DetourMeshPtr stored = cache.Load("DevPolygon", key);
        auto mesh = engine::NavMeshBaker::Adopt(stored.release(), *mission.input, settings);
        benchmark::DoNotOptimize(mesh.get());
    }
    state.counters["bytes"] =
        static_cast<double>(std::filesystem::file_size(cache.FileFor("DevPolygon", key)));
}

// What a mission start pays before it knows whether a mesh fits: gathering and hashing.
void BM_NavMeshGatherAndHash(benchmark::State& state) {
    Mission& mission = EnteredMission();
    if (!mission.failure.empty()) {
        state.SkipWithError(mission.failure.c_str());
        return;
    }
    auto& engine = mission.game->Engine();
    const auto& settings = engine.Module<engine::NavigationModule>()->Settings();
    for (auto _ : state) {
        const engine::NavMeshInput input = engine::NavMeshInput::Gather(engine.GetWorld());
        benchmark::DoNotOptimize(input.Hash(settings));
    }
}

// The time from one frame's start to the next one's.
class FrameClock final : public engine::ILoopSystem {
public:
    void PollEvents() override {
        const Clock::time_point now = Clock::now();
        if (_started) {
            frames.push_back(std::chrono::duration<double, std::milli>(now - _last).count());
        }
        _started = true;
        _last = now;
    }
    std::vector<double> frames;

private:
    Clock::time_point _last;
    bool _started = false;
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

struct StartFigures {
    double loadFrameMs = 0.0;
    double worstEntryFrameMs = 0.0;
    double steadyMedianMs = 0.0;
    double steadyMaxMs = 0.0;
    int bakes = 0;
    int diskLoads = 0;
};

// One run of the game into the mission; `kept` seeds its data folder with an earlier run's
// meshes, and `keep` receives this run's.
std::string EnterAndMeasure(const std::filesystem::path& kept, const std::filesystem::path& keep,
                            StartFigures& figures) {
    bench::MissionGame game(RealAssets(), nullptr);
    const std::filesystem::path meshes = game.Engine().DataFolder() / "navmesh";
    if (!kept.empty()) {
        std::filesystem::copy(kept, meshes, std::filesystem::copy_options::recursive);
    }
    FrameClock clock;
    clock.frames.reserve(8192);
    std::size_t loadFrame = SIZE_MAX;
    engine::Subscription loaded =
        game.Engine().Scenes().OnSceneLoaded().Subscribe([&](const std::string& scene) {
            if (scene == "DevPolygon") {
                loadFrame = clock.frames.size();
            }
        });
    game.Engine().Loop().AddSystem(clock);
    std::string failure = game.EnterMission();
    const std::size_t entered = clock.frames.size();
    game.Frames(kSteadyFrames + 1, kFrame);
    game.Engine().Loop().RemoveSystem(clock);
    if (!failure.empty()) {
        return failure;
    }
    if (loadFrame >= entered) {
        return "the mission never loaded";
    }
    const std::vector<double> steady(clock.frames.begin() + static_cast<long>(entered),
                                     clock.frames.end());
    figures.loadFrameMs = clock.frames[loadFrame];
    figures.worstEntryFrameMs =
        *std::max_element(clock.frames.begin() + static_cast<long>(loadFrame),
                          clock.frames.begin() + static_cast<long>(entered));
    figures.steadyMedianMs = Median(steady);
    figures.steadyMaxMs = *std::max_element(steady.begin(), steady.end());
    auto& navigation = *game.Engine().Module<engine::NavigationModule>();
    figures.bakes = navigation.BakeCount();
    figures.diskLoads = navigation.DiskLoadCount();
    if (!keep.empty()) {
        std::filesystem::copy(meshes, keep, std::filesystem::copy_options::recursive);
    }
    return {};
}

// Arg 0: a first run (nothing kept, the mission bakes). Arg 1: a later run (the data folder
// holds the meshes of the run before). Runs before the other cases: one engine at a time.
void BM_MissionStartFrame(benchmark::State& state) {
    const bool later = state.range(0) == 1;
    const std::filesystem::path keep =
        std::filesystem::temp_directory_path() /
        ("sortie-bench-navmesh-" + std::to_string(Clock::now().time_since_epoch().count()));
    for (auto _ : state) {
        StartFigures figures;
        std::string failure = EnterAndMeasure({}, later ? keep : std::filesystem::path(), figures);
        if (failure.empty() && later) {
            failure = EnterAndMeasure(keep, {}, figures);
        }
        std::error_code ignored;
        std::filesystem::remove_all(keep, ignored);
        if (!failure.empty()) {
            state.SkipWithError(failure.c_str());
            return;
        }
        state.counters["loadFrameMs"] = figures.loadFrameMs;
        state.counters["worstEntryFrameMs"] = figures.worstEntryFrameMs;
        state.counters["steadyMedianMs"] = figures.steadyMedianMs;
        state.counters["steadyMaxMs"] = figures.steadyMaxMs;
        state.counters["bakes"] = figures.bakes;
        state.counters["diskLoads"] = figures.diskLoads;
    }
}

}  // namespace

BENCHMARK(BM_MissionStartFrame)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NavMeshBake)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NavMeshCacheLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NavMeshGatherAndHash)->Unit(benchmark::kMillisecond);

SORTIE_BENCH_MAIN();
