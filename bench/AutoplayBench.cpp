// The whole game headless at 1/120 s frames with the game's own pilot: booted from Bootstrap,
// DevPolygon entered through the menu on Easy and won, back to the menu. Reported as game
// seconds per wall second from the mission scene's load to the pilot's end (the boot mostly
// waits on the remote configuration, so it is left out), and over the whole run.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>

#include "bench/support/AssetRoot.h"
#include "bench/support/BenchMain.h"
#include "engine/core/EngineOptions.h"
#include "engine/core/Time.h"
#include "engine/runtime/Engine.h"
#include "game/autoplay/AutoplayPilot.h"

namespace {

constexpr float kFrame = 1.0f / 120.0f;
constexpr int kMaxFrames = 120 * 60 * 10;

std::filesystem::path FreshDataFolder() {
    std::random_device seed;
    const auto folder = std::filesystem::temp_directory_path() /
                        ("sortie-autoplay-bench-" + std::to_string(seed()));
    std::filesystem::create_directories(folder);
    return folder;
}

void BM_AutoplayWinsDevPolygon(benchmark::State& state) {
    double gameSeconds = 0.0;
    double wallSeconds = 0.0;
    double runGameSeconds = 0.0;
    double runWallSeconds = 0.0;
    int wins = 0;
    for (auto _ : state) {
        const auto data = FreshDataFolder();
        {
            engine::EngineOptions options;
            options.headless = true;
            options.echoLog = false;
            options.mute = true;
            options.dataDir = data;
            options.assetsDir = bench::AssetRoot();
            options.frameTime = kFrame;
            engine::Engine engine(options);
            game::AutoplayPilot pilot(
                engine, {{"DevPolygon", game::GameDifficultyId::Easy, game::AutoplayGoal::Win}});
            engine.Loop().AddSystem(pilot);
            const auto begin = std::chrono::steady_clock::now();
            engine.Scenes().LoadScene("Bootstrap");
            int frame = 0;
            for (; frame < kMaxFrames && engine.Scenes().ActiveSceneName() != "DevPolygon";
                 ++frame) {
                engine.Step(kFrame);
            }
            const auto missionBegin = std::chrono::steady_clock::now();
            const double missionGameBegin = engine::Time::GameTime();
            for (; frame < kMaxFrames && !pilot.Finished(); ++frame) {
                engine.Step(kFrame);
            }
            const auto end = std::chrono::steady_clock::now();
            wallSeconds += std::chrono::duration<double>(end - missionBegin).count();
            gameSeconds += engine::Time::GameTime() - missionGameBegin;
            runWallSeconds += std::chrono::duration<double>(end - begin).count();
            runGameSeconds += engine::Time::GameTime();
            wins += pilot.ExitStatus() == 0 ? 1 : 0;
            engine.Loop().RemoveSystem(pilot);
        }
        std::filesystem::remove_all(data);
    }
    state.counters["game_s_per_wall_s"] = wallSeconds > 0.0 ? gameSeconds / wallSeconds : 0.0;
    state.counters["run_game_s_per_wall_s"] =
        runWallSeconds > 0.0 ? runGameSeconds / runWallSeconds : 0.0;
    state.counters["mission_game_s"] =
        benchmark::Counter(gameSeconds, benchmark::Counter::kAvgIterations);
    state.counters["wins"] = benchmark::Counter(wins, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AutoplayWinsDevPolygon)->Unit(benchmark::kSecond)->Iterations(3);

}  // namespace

SORTIE_BENCH_MAIN();
