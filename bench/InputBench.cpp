// One evaluation of the flight actions with a keyboard, a gamepad and an RC transmitter all
// plugged in and moving, so every frame raises phases to a handler: the cost per frame, and heap
// allocations per frame (which must be zero).

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "bench/support/BenchMain.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "engine/core/Event.h"
#include "engine/input/InputActionSet.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/InputDevices.h"
#include "engine/platform/Keyboard.h"
#include "engine/runtime/Engine.h"

namespace {}

namespace {

constexpr int kGamepad = 1;
constexpr int kTransmitter = 2;
constexpr float kFrame = 1.0f / 60.0f;

void BM_FlightActionsFrame(benchmark::State& state) {
    const auto dataDir = std::filesystem::temp_directory_path() / "sortie-bench";
    engine::EngineOptions options;
    options.headless = true;
    options.dataDir = dataDir;
    options.echoLog = false;
    engine::Engine engine(options);
    auto* set = engine.GetResources().Load<engine::InputActionSet>("Input/FlightActions");
    if (set == nullptr) {
        state.SkipWithError("Input/FlightActions did not load");
        return;
    }
    set->Enable();
    float sum = 0.0f;
    std::vector<engine::Subscription> subscriptions;
    for (const auto& action : set->Actions()) {
        auto add = [&sum](const engine::InputActionContext& c) { sum += c.ReadValue(); };
        subscriptions.push_back(action->OnStarted().Subscribe(add));
        subscriptions.push_back(action->OnPerformed().Subscribe(add));
        subscriptions.push_back(action->OnCanceled().Subscribe(add));
    }
    engine::InputDevices::Add(kGamepad, engine::InputDeviceKind::GameController, "Gamepad", 6, 15);
    engine::InputDevices::Add(kTransmitter, engine::InputDeviceKind::Joystick, "RC", 8, 8);

    std::int64_t allocations = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        // Sticks sweep through the centre now and then, so all three phases are raised.
        const float t = static_cast<float>(frames % 64) / 32.0f - 1.0f;
        engine::Keyboard::SetKey(engine::Key::W, frames % 16 < 8);
        for (int axis = 0; axis < 4; ++axis) {
            engine::InputDevices::SetAxis(kGamepad, axis, t * 0.5f);
            engine::InputDevices::SetAxis(kTransmitter, axis, -t);
        }
        const std::int64_t before = bench::HeapAllocations();
        engine::InputSystem::Update(kFrame);
        allocations += bench::HeapAllocations() - before;
        ++frames;
    }
    benchmark::DoNotOptimize(sum);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(frames));
    set->Disable();
    std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_FlightActionsFrame)->Unit(benchmark::kNanosecond);

}  // namespace

SORTIE_BENCH_MAIN();
