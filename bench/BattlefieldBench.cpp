// Every battlefield of the build, headless: each mission scene found in Assets/Scenes (a scene
// with a MissionSceneBehaviour) is started as a run straight into its mission would be, played
// untouched in the scout view until its enemies are under way, then measured in steady play: one
// fixed step (from the first FixedUpdate to the end of the physics step) and one frame, as
// medians, with the heap allocations per step and per frame (Bullet's and Detour's counted
// apart). A battlefield added to the folder is measured without an edit here.

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "bench/support/AssetRoot.h"
#include "bench/support/FixedStepProbe.h"
#include "bench/support/LibraryAllocations.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/ILoopSystem.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneManager.h"
#include "framework/states/LoadingCurtain.h"
#include "game/core/GameTypes.h"
#include "game/drones/ScoutDrone.h"
#include "game/enemies/EnemyBase.h"

namespace {

using bench::AllocationCount;
using bench::FixedStepEnd;
using bench::FixedStepProbe;
using bench::FixedStepStart;

using Clock = std::chrono::steady_clock;

constexpr float kFrame = 1.0f / 60.0f;
// At 1/60 s a frame this allows about 333 s of game time for the mission to come up before the
// case is given up.
constexpr int kBootFrameLimit = 20000;
constexpr int kWarmUpFrames = 1800;  // 30 s: every enemy under way, every buffer grown
constexpr int kMeasured = 1800;

std::filesystem::path RealAssets() {
    return bench::AssetRoot();
}

// The mission scenes of the build, by name, in name order.
std::vector<std::string> Battlefields() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(RealAssets() / "Scenes")) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        // Parsing with exceptions off turns a malformed file into a discarded value, which is no
        // object, so the check below skips that file instead of ending the program.
        const nlohmann::json scene =
            nlohmann::json::parse(std::ifstream(entry.path()), nullptr, false);
        if (!scene.is_object()) {
            continue;
        }
        for (const auto& object : scene.value("objects", nlohmann::json::array())) {
            for (const auto& component : object.value("components", nlohmann::json::array())) {
                if (component.value("$type", "") == "MissionSceneBehaviour") {
                    names.push_back(entry.path().stem().string());
                }
            }
        }
    }
    // Directory iteration has no set order; sorting keeps the cases in the same order from run to
    // run.
    std::sort(names.begin(), names.end());
    return names;
}

// A data folder of the run's own, gone with it.
class ScratchFolder {
public:
    // The clock's ticks and a random number go into the name together, so runs started side by
    // side do not share a folder.
    ScratchFolder()
        : _path(std::filesystem::temp_directory_path() /
                ("sortie-bench-battlefield-" +
                 std::to_string(Clock::now().time_since_epoch().count()) + "-" +
                 std::to_string(std::random_device{}()))) {
        std::filesystem::create_directories(_path);
    }
    ~ScratchFolder() {
        // The overload with an error code keeps a failed removal from throwing out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    // A copy would delete the folder in its own destructor while the first owner still uses it.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

// Takes the samples by value because nth_element reorders them. The index is cut down to a whole
// number, with no interpolation: of 1800 samples the median is index 899 (from 899.5) and the 95th
// percentile index 1709 (from 1709.05). No samples give 0.
double Percentile(std::vector<double> samples, double fraction) {
    if (samples.empty()) {
        return 0.0;
    }
    const auto at = static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1));
    std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(at),
                     samples.end());
    return samples[at];
}

// Samples come in seconds and are shown in microseconds. Own allocations are what is left of the
// total after Bullet's and Detour's: 3600 in all with 1800 of Bullet's over 1800 units show as 2,
// 1 and 1 own per unit. A count of zero units is divided as one.
void Counters(benchmark::State& state, const char* unit, const AllocationCount& a,
              std::int64_t units, const std::vector<double>& samples) {
    const auto per = [units](std::int64_t n) {
        return benchmark::Counter(static_cast<double>(n) /
                                  static_cast<double>(std::max<std::int64_t>(units, 1)));
    };
    const std::string u(unit);
    state.counters["median_us"] = benchmark::Counter(Percentile(samples, 0.5) * 1e6);
    state.counters["p95_us"] = benchmark::Counter(Percentile(samples, 0.95) * 1e6);
    state.counters["allocs_per_" + u] = per(a.all);
    state.counters["bullet_allocs_per_" + u] = per(a.bullet);
    state.counters["detour_allocs_per_" + u] = per(a.detour);
    state.counters["own_allocs_per_" + u] = per(a.all - a.bullet - a.detour);
}

// The scene's name alone is not enough: the loading curtain must be gone and a scout drone must
// exist, or warm-up would begin while the mission is still loading.
bool MissionUp(const std::string& scene) {
    const engine::World& world = engine::World::Current();
    return engine::SceneManager::Current().ActiveSceneName() == scene &&
           world.FindObjectOfType<norix::LoadingCurtain>() == nullptr &&
           world.FindObjectOfType<game::ScoutDrone>() != nullptr;
}

enum class Measure { FixedStep, Frame };

void RunBattlefield(benchmark::State& state, const std::string& scene, Measure measure) {
    bench::CountLibraryAllocations();
    // Declared before the engine, so the engine is destroyed first and the folder goes only after
    // it.
    const ScratchFolder scratch;
    engine::EngineOptions options;
    options.headless = true;
    options.dataDir = scratch.Path();
    options.assetsDir = RealAssets();
    options.echoLog = false;
    options.mute = true;
    engine::Engine engine(options);
    engine.Prefs().SetString("LocalizationSettings", "English");

    FixedStepProbe probe;
    // Room for two steps per measured iteration, reserved up front so that growing the list does
    // not add allocations to the play being measured.
    probe.samples.reserve(2 * kMeasured);
    engine::GameObject& start = engine::GameObject::Create("FixedStepStart");
    start.AddComponent<FixedStepStart>().probe = &probe;
    // Without this the object would go with the scene it was made in when Bootstrap and then the
    // mission load, and no step would have its start marked.
    engine::DontDestroyOnLoad(start);
    FixedStepEnd end(probe);
    engine.Loop().AddSystem(end);

    // As a run started in the mission's scene: Bootstrap first, then the mission at once.
    bool up = engine.Scenes().LoadFirstScene(scene);
    for (int i = 0; up && i < kBootFrameLimit && !MissionUp(scene); ++i) {
        engine.Step(kFrame);
    }
    // Asked again because the loop above also ends at its frame limit. The end marker must leave
    // the loop on this path too, since it is destroyed before the engine.
    if (!up || !MissionUp(scene)) {
        engine.Loop().RemoveSystem(end);
        state.SkipWithError(("the mission in '" + scene + "' does not start").c_str());
        return;
    }
    for (int i = 0; i < kWarmUpFrames; ++i) {
        engine.Step(kFrame);
    }

    std::vector<double> frames;
    frames.reserve(kMeasured);
    AllocationCount frameAllocations;
    std::int64_t frameCount = 0;
    // Switched on only after the warm-up, so the probe's samples and counts cover steady play
    // alone.
    probe.recording = true;
    // For the step case each iteration advances the game by exactly one fixed interval; the frame
    // case advances it by 1/60 s, whatever number of fixed steps falls in it.
    const float delta = measure == Measure::FixedStep ? engine::Time::kFixedDeltaTime : kFrame;
    for (auto _ : state) {
        // Cleared for each iteration, so a time left by the one before is not reported again.
        probe.frameSeconds = 0.0;
        // The allocation counts are read outside the two clock readings, so the cost of reading
        // them stays out of the frame's time.
        const AllocationCount before = AllocationCount::Now();
        const auto begin = Clock::now();
        engine.Step(delta);
        const auto finish = Clock::now();
        frameAllocations += AllocationCount::Now() - before;
        ++frameCount;
        const double seconds = std::chrono::duration<double>(finish - begin).count();
        // Pushing only while there is room means the list never reallocates during the
        // measurement.
        if (frames.size() < frames.capacity()) {
            frames.push_back(seconds);
        }
        // The cases are registered with manual time, so this is the time the library reports: the
        // probe's part of the frame for a step, the whole Step call for a frame.
        state.SetIterationTime(measure == Measure::FixedStep ? probe.frameSeconds : seconds);
    }
    probe.recording = false;

    if (measure == Measure::FixedStep) {
        Counters(state, "step", probe.allocations, probe.steps, probe.samples);
    } else {
        Counters(state, "frame", frameAllocations, frameCount, frames);
    }
    // Counted after the last iteration, so it tells how many enemies were there at the end, not at
    // the start.
    state.counters["enemies"] = benchmark::Counter(
        static_cast<double>(engine::World::Current().FindObjectsOfType<game::EnemyBase>().size()));
    engine.Loop().RemoveSystem(end);
}

}  // namespace

int main(int argc, char** argv) {
    game::RegisterGameTypes();
    // Each battlefield gets two cases, named like "BM_BattlefieldFrame/DevPolygon", and each case
    // starts an engine of its own.
    for (const std::string& scene : Battlefields()) {
        for (const auto& [name, measure] :
             {std::pair{"BM_BattlefieldFixedStep", Measure::FixedStep},
              std::pair{"BM_BattlefieldFrame", Measure::Frame}}) {
            // The scene's name is captured by value: the list it comes from is gone once this loop
            // ends, and the cases run only after that.
            benchmark::RegisterBenchmark(fmt::format("{}/{}", name, scene).c_str(),
                                         [scene, measure = measure](benchmark::State& state) {
                                             RunBattlefield(state, scene, measure);
                                         })
                ->Iterations(kMeasured)
                ->UseManualTime()
                ->Unit(benchmark::kMicrosecond);
        }
    }
    ::benchmark::Initialize(&argc, argv);
    if (::benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
