#pragma once
// The measured loop of the benchmarks of one step: runs `step` once per iteration and reports
// heap allocations per step, Bullet's and Detour's own among them, as "<kind>allocs_per_<unit>".

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "bench/support/AllocationCounter.h"
#include "bench/support/LibraryAllocations.h"

namespace bench {

template <class TStep>
void MeasureEach(benchmark::State& state, const std::string& unit, TStep step) {
    std::int64_t all = 0;
    std::int64_t bullet = 0;
    std::int64_t detour = 0;
    std::int64_t count = 0;
    for (auto _ : state) {
        const std::int64_t allBefore = HeapAllocations();
        const std::int64_t bulletBefore = BulletAllocations();
        const std::int64_t detourBefore = DetourAllocations();
        step();
        all += HeapAllocations() - allBefore;
        bullet += BulletAllocations() - bulletBefore;
        detour += DetourAllocations() - detourBefore;
        ++count;
    }
    const auto perStep = [count](std::int64_t total) {
        return benchmark::Counter(static_cast<double>(total) /
                                  static_cast<double>(count > 0 ? count : 1));
    };
    state.counters["allocs_per_" + unit] = perStep(all);
    state.counters["bullet_allocs_per_" + unit] = perStep(bullet);
    state.counters["detour_allocs_per_" + unit] = perStep(detour);
}

}  // namespace bench
