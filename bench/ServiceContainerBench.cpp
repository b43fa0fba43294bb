// The service container on hot paths: a lookup by interface, and the per-frame and
// per-physics-step tick walks over 30 services of which 5 tick. Heap allocations per call
// are counted and must be zero.

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "bench/support/BenchMain.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <utility>

#include "framework/core/IFixedTickable.h"
#include "framework/core/IProjectService.h"
#include "framework/core/ITickable.h"
#include "framework/core/NorixSettings.h"
#include "framework/core/Service.h"
#include "framework/core/ServiceBase.h"

namespace {}

namespace {

constexpr int kServices = 30;
constexpr int kTickEvery = 6;  // services 0, 6, 12, 18, 24 tick: 5 of 30

// Each N makes a distinct interface type, so one template gives the container 30 separate
// registrations to look up and walk.
template <int N>
class IBenchService : public virtual norix::IProjectService {};

template <int N>
class BenchService final : public norix::ServiceBase, public IBenchService<N> {};

template <int N>
class TickingBenchService final : public norix::ServiceBase,
                                  public IBenchService<N>,
                                  public norix::ITickable,
                                  public norix::IFixedTickable {
public:
    void Tick() override { ++_ticks; }
    void FixedTick() override { ++_ticks; }

private:
    // Tick and FixedTick add to the same count; one increment per tick keeps the service's own
    // share of the measured time small.
    std::int64_t _ticks = 0;
};

// The index picks the types, so it must be a compile-time constant: the fold calls `one` with a
// different integral_constant per service, in order from 0 to 29.
template <int... N>
void RegisterAll(norix::Service& container, std::integer_sequence<int, N...>) {
    auto one = [&]<int I>(std::integral_constant<int, I>) {
        // 18 % 6 is 0, so service 18 ticks; 17 % 6 is 5, so service 17 is a plain one.
        if constexpr (I % kTickEvery == 0) {
            container.RegisterSingle<IBenchService<I>>(std::make_unique<TickingBenchService<I>>(),
                                                       norix::ServiceType::Project);
        } else {
            container.RegisterSingle<IBenchService<I>>(std::make_unique<BenchService<I>>(),
                                                       norix::ServiceType::Project);
        }
    };
    (one(std::integral_constant<int, N>{}), ...);
}

struct Fixture {
    // Must stay declared before the container, which is constructed from it: members are destroyed
    // in reverse order, so the settings outlive the container.
    norix::NorixSettings settings;  // Debug off: nothing is logged
    norix::Service container{settings};
    Fixture() { RegisterAll(container, std::make_integer_sequence<int, kServices>{}); }
};

// The counter is read right around the call, so whatever the fixture allocated earlier stays out
// of the sum. Both reads fall inside the timed loop and add a little to the time.
template <class Call>
void Measure(benchmark::State& state, Call call) {
    std::int64_t allocations = 0;
    std::int64_t calls = 0;
    for (auto _ : state) {
        const std::int64_t before = bench::HeapAllocations();
        call();
        allocations += bench::HeapAllocations() - before;
        ++calls;
    }
    state.counters["allocs_per_call"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(calls));
}

void BM_GetSingle(benchmark::State& state) {
    Fixture fixture;
    // 17 is no multiple of 6, so this finds a service that does not tick. DoNotOptimize keeps the
    // unused result from being dropped.
    Measure(state,
            [&] { benchmark::DoNotOptimize(fixture.container.GetSingle<IBenchService<17>>()); });
}
BENCHMARK(BM_GetSingle);

void BM_UpdateFromBehaviour(benchmark::State& state) {
    Fixture fixture;
    Measure(state, [&] { fixture.container.UpdateFromBehaviour(); });
}
BENCHMARK(BM_UpdateFromBehaviour);

void BM_FixedUpdateFromBehaviour(benchmark::State& state) {
    Fixture fixture;
    Measure(state, [&] { fixture.container.FixedUpdateFromBehaviour(); });
}
BENCHMARK(BM_FixedUpdateFromBehaviour);

}  // namespace

SORTIE_BENCH_MAIN();
