/*
 * Plays missions without a player: an AutoplayPilot joins the engine's loop, Engine::Run() drives
 * it, and its results become summary lines and an exit status. Both runs check a named scene
 * against the build before a pilot is made and answer 2 when it is not there. The soak run also
 * compares the process's memory across the missions and gathers the error lines logged meanwhile.
 * A nonzero status from the engine goes ahead of the verdict on the missions.
 */
#include "app/PilotRun.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Console.h"
#include "engine/runtime/Engine.h"
#include "game/autoplay/AutoplayPilot.h"

namespace app {

namespace {

// Kilobytes of a "VmRSS" or "VmHWM" line of the process status.
long StatusKilobytes(const std::string& key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line)) {
        // The key must open the line with its colon; stol then skips the blanks and stops at the
        // unit, so "VmRSS:   51200 kB" gives 51200. With no such line, or no readable file, the
        // answer is 0, which callers must take as no reading.
        if (line.rfind(key + ":", 0) == 0) {
            return std::stol(line.substr(key.size() + 1));
        }
    }
    return 0;
}

// The scene exists in the build, or a clear line says it does not.
bool SceneInBuild(engine::Engine& engine, const std::string& scene) {
    if (engine.Scenes().SceneExists(scene)) {
        return true;
    }
    std::string known;
    for (const std::string& name : engine.Scenes().BuildScenes()) {
        known += (known.empty() ? "" : ", ") + name;
    }
    std::fprintf(stderr, "sortie: no scene '%s' in this build (it has: %s)\n", scene.c_str(),
                 known.c_str());
    return false;
}

// Every error line logged while it lives, from any thread.
class ErrorLines {
public:
    ErrorLines()
        : _subscription(engine::Console::OnMessage().Subscribe([this](const auto& message) {
              if (message.kind == engine::LogKind::Error ||
                  message.kind == engine::LogKind::Exception) {
                  std::lock_guard lock(_mutex);
                  _lines.emplace_back(message.text);
              }
          })) {}
    std::vector<std::string> Lines() {
        std::lock_guard lock(_mutex);
        // A copy made under the lock, so the caller can walk it while other threads go on logging.
        return _lines;
    }

private:
    std::mutex _mutex;
    std::vector<std::string> _lines;
    // Declared last, so it is made after the mutex and the vector its callback uses, and destroyed
    // before them.
    engine::Subscription _subscription;
};

}  // namespace

int RunAutoplay(const engine::CommandLine& line) {
    engine::Engine engine(line.options);
    game::AutoplayMission mission;
    mission.scene = line.missionScene.empty() ? "DevPolygon" : line.missionScene;
    // A difficulty or goal that does not parse falls back to Easy and Win instead of stopping the
    // run.
    mission.difficulty = game::AutoplayPilot::ParseDifficulty(line.difficulty)
                             .value_or(game::GameDifficultyId::Easy);
    mission.goal = game::AutoplayPilot::ParseGoal(line.autoplay).value_or(game::AutoplayGoal::Win);
    if (!SceneInBuild(engine, mission.scene)) {
        return 2;
    }
    game::AutoplayPilot pilot(engine, {mission});
    pilot.SetQuitWhenDone(true);
    engine.Loop().AddSystem(pilot);
    const int status = engine.Run();
    // The pilot is declared after the engine and so is destroyed first; it leaves the loop while
    // both still live.
    engine.Loop().RemoveSystem(pilot);
    if (pilot.Results().empty()) {
        fmt::print("Mission {} Unfinished on {}: the run ended before the mission did\n",
                   mission.scene, line.difficulty);
    } else {
        fmt::print("{}\n", pilot.Results().back().Summary());
    }
    std::fflush(stdout);
    return status != 0 ? status : pilot.ExitStatus();
}

int RunSoak(const engine::CommandLine& line) {
    using Clock = std::chrono::steady_clock;
    // Built before the engine, so errors logged while the engine starts count too.
    ErrorLines errors;
    engine::Engine engine(line.options);
    if (!line.missionScene.empty() && !SceneInBuild(engine, line.missionScene)) {
        return 2;
    }
    constexpr game::GameDifficultyId kDifficulties[] = {
        game::GameDifficultyId::Easy, game::GameDifficultyId::Normal, game::GameDifficultyId::Hard};
    std::vector<game::AutoplayMission> plan;
    for (std::int64_t i = 0; i < line.soak; ++i) {
        // Two outcomes against three difficulties: every pairing comes round in six missions.
        plan.push_back({line.missionScene, kDifficulties[i % 3],
                        i % 2 == 0 ? game::AutoplayGoal::Win : game::AutoplayGoal::Lose});
    }
    // Memory is compared from this mission on: the first ones warm caches and pools up.
    const std::size_t warmUp = std::min<std::size_t>(20, std::max<std::size_t>(1, plan.size() / 2));
    const long peakAtStart = StatusKilobytes("VmHWM");
    long rssAfterWarmUp = 0;
    game::AutoplayPilot pilot(engine, plan);
    pilot.SetQuitWhenDone(true);
    pilot.SetOnMissionEnd([&](const game::AutoplayResult& result) {
        fmt::print("{}{}\n", result.Summary(), result.AsAsked() ? "" : "  <- not as asked");
        // Of 100 planned missions warmUp is 20, of 10 it is 5, of one it is 1. A run that stops
        // sooner leaves rssAfterWarmUp at 0.
        if (pilot.Results().size() == warmUp) {
            rssAfterWarmUp = StatusKilobytes("VmRSS");
        }
    });
    engine.Loop().AddSystem(pilot);
    const auto begin = Clock::now();
    const int status = engine.Run();
    const double wall = std::chrono::duration<double>(Clock::now() - begin).count();
    engine.Loop().RemoveSystem(pilot);
    const long rssAtEnd = StatusKilobytes("VmRSS");
    const long peakAtEnd = StatusKilobytes("VmHWM");

    const std::size_t played = pilot.Results().size();
    int asAsked = 0;
    for (const game::AutoplayResult& result : pilot.Results()) {
        asAsked += result.AsAsked() ? 1 : 0;
    }
    // 200000 kB growing to 212000 kB is 6.0 %, over the 5 % limit below. Without a warm-up reading
    // growth stays 0, which also avoids a division by zero; memory that shrank gives a negative
    // figure and passes.
    const double growth = rssAfterWarmUp > 0
                              ? 100.0 * static_cast<double>(rssAtEnd - rssAfterWarmUp) /
                                    static_cast<double>(rssAfterWarmUp)
                              : 0.0;
    fmt::print("Soak: {} of {} missions played, {} as asked, {:.2f} missions per second\n", played,
               plan.size(), asAsked, wall > 0.0 ? static_cast<double>(played) / wall : 0.0);
    fmt::print(
        "Peak RSS {} kB at start, {} kB at end; RSS {} kB after mission {}, {} kB at end "
        "({:+.1f} %)\n",
        peakAtStart, peakAtEnd, rssAfterWarmUp, warmUp, rssAtEnd, growth);
    const std::vector<std::string> lines = errors.Lines();
    for (const std::string& text : lines) {
        fmt::print("Unexpected error line: {}\n", text);
    }
    std::fflush(stdout);
    if (status != 0) {
        return status;
    }
    // Checked before errors and memory, so the 1 below is reached only when every planned mission
    // was played and ended as asked.
    if (played < plan.size() || asAsked != static_cast<int>(played)) {
        return 3;
    }
    if (!lines.empty() || growth > 5.0) {
        if (growth > 5.0) {
            fmt::print("Soak: memory grew {:.1f} % after mission {}: a leak\n", growth, warmUp);
        }
        return 1;
    }
    return 0;
}

}  // namespace app
