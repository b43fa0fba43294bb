// The real DevPolygon mission, headless, booted from Bootstrap and entered through the menu on
// Easy: its enemies driving their routes, the scout drone circling and its HUD up. Measured in
// steady play: one fixed step (from the first FixedUpdate to the end of the physics step) and one
// frame, as medians, with the heap allocations per step and per frame; Bullet's and Detour's own
// allocations are counted apart. Also with the player looking round with the scout camera, and
// with a strike drone flying on a held or a moving thumb. The stress case adds
// enemies of every kind on generated loops over the battlefield, 200 in all.

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "bench/support/AssetRoot.h"
#include "bench/support/BenchMain.h"
#include "bench/support/FixedStepProbe.h"
#include "bench/support/LibraryAllocations.h"
#include "bench/support/MissionGame.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/ILoopSystem.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/scene/Instantiate.h"
#include "game/enemies/EnemyBase.h"

namespace {

using bench::AllocationCount;
using bench::FixedStepEnd;
using bench::FixedStepProbe;
using bench::FixedStepStart;

using Clock = std::chrono::steady_clock;

// True while frames are measured: a debugger's condition for finding each allocation
// (break bench::CountedMalloc if g_measuring).
volatile bool g_measuring = false;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 2400;  // 40 s: every enemy under way, every buffer grown, one save
constexpr int kMeasured = 2400;      // 40 s, so at least one periodic save falls inside
constexpr int kAuthoredEnemies = 4;

std::filesystem::path RealAssets() {
    return bench::AssetRoot();
}

// Rectangular loops round the battlefield centre, as many as fit inside the battlefield's
// navigation mesh, with enemies of mixed kinds shared out by each loop's length (about one per
// 10 m of road for 1,000 of them), started evenly along it and never inside an obstacle's
// footprint.
void AddLoops(nlohmann::ordered_json& scene, int enemies) {
    constexpr std::array kKinds{"Truck",      "Buggy",     "SUV",     "AFV",
                                "MediumTank", "HeavyTank", "Infantry"};
    struct Footprint {
        float x, z, halfX, halfZ;
    };
    // The scene's obstacles, each widened by a few metres.
    constexpr std::array<Footprint, 6> kObstacles{{{0, 0, 10, 8},
                                                   {28, 16, 5, 5},
                                                   {-30, -16, 11, 4},
                                                   {92, -18, 7, 6},
                                                   {-88, 26, 5, 5},
                                                   {22, 68, 5.5f, 4.5f}}};
    // The battlefield is 320 m across, but its navigation mesh ends on the slopes some 125 m
    // out (and sooner to the north): agents started beyond it never move, and routes that
    // corner beyond it jam.
    constexpr float kMaxHalf = 118.0f;
    constexpr float kSpacing = 5.0f;
    constexpr int kPerLoop = 10;  // fewer enemies than this per loop use fewer loops
    const auto blocked = [&](float x, float z) {
        return std::any_of(kObstacles.begin(), kObstacles.end(), [&](const Footprint& f) {
            return std::abs(x - f.x) < f.halfX && std::abs(z - f.z) < f.halfZ;
        });
    };
    nlohmann::ordered_json* routes = nullptr;
    for (auto& object : scene["objects"]) {
        if (object.value("name", "") == "Routes") {
            routes = &object;
        }
    }
    if (routes == nullptr) {
        return;
    }
    const int fit = static_cast<int>((kMaxHalf - 20.0f) / kSpacing) + 1;
    const int loops = std::clamp((enemies + kPerLoop - 1) / kPerLoop, 1, fit);
    const auto halfX = [](int loop) { return 20.0f + kSpacing * static_cast<float>(loop); };
    const auto halfZ = [](int loop) { return 14.0f + kSpacing * static_cast<float>(loop); };
    float allRoad = 0.0f;
    for (int loop = 0; loop < loops; ++loop) {
        allRoad += 4.0f * (halfX(loop) + halfZ(loop));
    }
    float roadBefore = 0.0f;
    int made = 0;
    for (int loop = 0; loop < loops; ++loop) {
        const float hx = halfX(loop);
        const float hz = halfZ(loop);
        const float perimeter = 4.0f * (hx + hz);
        roadBefore += perimeter;
        // Shared out by length, rounded so the shares add up to `enemies` exactly.
        const int share = loop + 1 == loops
                              ? enemies - made
                              : static_cast<int>(std::lround(static_cast<float>(enemies) *
                                                             roadBefore / allRoad)) -
                                    made;
        const std::string name = "Loop" + std::to_string(loop);
        const std::array<glm::vec2, 4> corners{{{hx, -hz}, {hx, hz}, {-hx, hz}, {-hx, -hz}}};
        nlohmann::ordered_json group = {{"name", name},
                                        {"children", nlohmann::ordered_json::array()}};
        nlohmann::ordered_json waypoints = nlohmann::ordered_json::array();
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const std::string point = "W" + std::to_string(i);
            group["children"].push_back(
                {{"name", point},
                 {"transform", {{"position", {corners[i].x, 0.0f, corners[i].y}}}}});
            waypoints.push_back("Routes/" + name + "/" + point);
        }
        for (int i = 0; i < share; ++i, ++made) {
            float along = perimeter * static_cast<float>(i) / static_cast<float>(share);
            glm::vec2 at{};
            for (int tries = 0; tries < 20; ++tries, along += 4.0f) {
                float left = std::fmod(along, perimeter);
                for (std::size_t c = 0; c < corners.size(); ++c) {
                    const glm::vec2 from = corners[(c + 3) % 4];
                    const float side = glm::distance(from, corners[c]);
                    if (left <= side) {
                        at = from + (corners[c] - from) * (left / side);
                        break;
                    }
                    left -= side;
                }
                if (!blocked(at.x, at.y)) {
                    break;
                }
            }
            group["children"].push_back(
                {{"name", "SpawnPoint" + std::to_string(i)},
                 {"transform", {{"position", {at.x, 0.0f, at.y}}}},
                 {"components",
                  {{{"$type", "EnemySpawnPoint"},
                    {"EnemyId", kKinds[static_cast<std::size_t>(made) % kKinds.size()]},
                    {"_stopOnLastPoint", false},
                    {"_speed", 4.0f},
                    {"_waypoints", waypoints}}}}});
        }
        (*routes)["children"].push_back(std::move(group));
    }
}

double Percentile(std::vector<double> samples, double fraction) {
    if (samples.empty()) {
        return 0.0;
    }
    const auto at = static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1));
    std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(at),
                     samples.end());
    return samples[at];
}

std::vector<glm::vec3> EnemyPositions() {
    std::vector<glm::vec3> positions;
    for (const game::EnemyBase* enemy :
         engine::World::Current().FindObjectsOfType<game::EnemyBase>()) {
        positions.push_back(enemy->GetTransform().GetPosition());
    }
    return positions;
}

void PerUnitCounters(benchmark::State& state, const char* unit, const AllocationCount& a,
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

enum class Measure { FixedStep, Frame };

// What the player does while it is measured.
enum class Play {
    Watch = 0,      // the scout view, untouched
    Fly = 1,        // a strike drone launched from the scout HUD, turning on a thumb held still
    Steer = 2,      // the same with the thumb moving on the stick every frame
    LookAround = 3  // a finger dragging the scout camera round every frame
};

// Arguments: the number of enemies in the mission (4 is the scene as authored), then the Play.
void RunMission(benchmark::State& state, Measure measure) {
    bench::CountLibraryAllocations();
    const int enemies = static_cast<int>(state.range(0));
    const auto play = static_cast<Play>(state.range(1));
    const bool flying = play == Play::Fly || play == Play::Steer;
    bench::SceneEdit edit;
    if (enemies > kAuthoredEnemies) {
        edit = [enemies](nlohmann::ordered_json& scene) {
            AddLoops(scene, enemies - kAuthoredEnemies);
        };
    }
    bench::MissionGame game(RealAssets(), edit);
    FixedStepProbe probe;
    probe.samples.reserve(4 * kMeasured);
    engine::GameObject& start = engine::GameObject::Create("FixedStepStart");
    start.AddComponent<FixedStepStart>().probe = &probe;
    engine::DontDestroyOnLoad(start);
    FixedStepEnd end(probe);
    game.Engine().Loop().AddSystem(end);

    std::string failure = game.EnterMission();
    if (failure.empty() && flying) {
        failure = game.LaunchStrikeDrone();
        // A slow turn with the left thumb: the drone circles where it was launched.
        if (failure.empty() && !game.HoldStick("LeftJoystick", {0.3f, 0.0f}, 0)) {
            failure = "no left stick on the strike drone HUD";
        }
    }
    if (failure.empty() && play == Play::LookAround &&
        !game.HoldAt(bench::MissionGame::kCameraInput, 0)) {
        failure = "no camera area on the scout HUD";
    }
    if (!failure.empty()) {
        game.Engine().Loop().RemoveSystem(end);
        state.SkipWithError(failure.c_str());
        return;
    }
    game.Frames(kWarmUpFrames, kFrame);
    const std::vector<glm::vec3> starts = EnemyPositions();

    std::vector<double> frames;
    frames.reserve(kMeasured);
    AllocationCount frameAllocations;
    std::int64_t frameCount = 0;
    probe.recording = true;
    g_measuring = true;
    const float delta = measure == Measure::FixedStep ? engine::Time::kFixedDeltaTime : kFrame;
    int frame = 0;
    for (auto _ : state) {
        const float phase = 0.05f * static_cast<float>(frame++);
        if (play == Play::Steer) {
            // A thumb wandering round the slow turn: yaw and throttle change every frame.
            game.MoveHeld({0.3f + 0.1f * std::cos(phase), 0.1f * std::sin(phase)}, 0);
        } else if (play == Play::LookAround) {
            game.MoveHeld({0.6f * std::cos(phase), 0.3f * std::sin(phase)}, 0);
        }
        probe.frameSeconds = 0.0;
        const AllocationCount before = AllocationCount::Now();
        const auto begin = Clock::now();
        game.Engine().Step(delta);
        const auto finish = Clock::now();
        frameAllocations += AllocationCount::Now() - before;
        ++frameCount;
        const double seconds = std::chrono::duration<double>(finish - begin).count();
        if (frames.size() < frames.capacity()) {
            frames.push_back(seconds);
        }
        state.SetIterationTime(measure == Measure::FixedStep ? probe.frameSeconds : seconds);
    }
    g_measuring = false;
    probe.recording = false;

    const std::vector<glm::vec3> now = EnemyPositions();
    int moving = 0;
    for (std::size_t i = 0; i < std::min(starts.size(), now.size()); ++i) {
        moving += glm::distance(starts[i], now[i]) > 1.0f ? 1 : 0;
    }
    if (measure == Measure::FixedStep) {
        PerUnitCounters(state, "step", probe.allocations, probe.steps, probe.samples);
        state.counters["steps"] = benchmark::Counter(static_cast<double>(probe.steps));
    } else {
        PerUnitCounters(state, "frame", frameAllocations, frameCount, frames);
        state.counters["steps_per_frame"] =
            benchmark::Counter(static_cast<double>(probe.steps) /
                               static_cast<double>(std::max<std::int64_t>(frameCount, 1)));
    }
    state.counters["enemies"] = benchmark::Counter(static_cast<double>(now.size()));
    state.counters["enemies_moving"] = benchmark::Counter(moving);
    // A few may stand in a jam at a corner or at a route's end; more than that is a route off
    // the navigation mesh, and the case would time a world standing still.
    if (enemies > kAuthoredEnemies && moving * 20 < static_cast<int>(now.size()) * 19) {
        const std::string what = "only " + std::to_string(moving) + " of " +
                                 std::to_string(now.size()) + " enemies moved";
        state.SkipWithError(what.c_str());
    }
    state.counters["strike_drone_flying"] =
        benchmark::Counter(bench::MissionGame::StrikeDroneFlying() ? 1 : 0);
    state.counters["camera_turned"] = benchmark::Counter(game.ScoutCameraTurned() ? 1 : 0);
    game.Engine().Loop().RemoveSystem(end);
}

void BM_MissionFixedStep(benchmark::State& state) {
    RunMission(state, Measure::FixedStep);
}
void BM_MissionFrame(benchmark::State& state) {
    RunMission(state, Measure::Frame);
}

// The authored scene with each way of playing, and the 200-enemy stress case.
void MissionCases(benchmark::internal::Benchmark* b) {
    b->ArgNames({"enemies", "play"});
    for (int play = 0; play <= 3; ++play) {
        b->Args({kAuthoredEnemies, play});
    }
    b->Args({200, 0})->Args({200, 1});
    b->Iterations(kMeasured)->UseManualTime()->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_MissionFixedStep)->Apply(MissionCases);
BENCHMARK(BM_MissionFrame)->Apply(MissionCases)->Args({1000, 0});

}  // namespace

SORTIE_BENCH_MAIN();
