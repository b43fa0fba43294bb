#pragma once
// Timing and allocation counting of a whole fixed step of a running game, for the benchmarks
// that play a mission: FixedStepStart (made before any scene object, so it runs first) opens
// the probe, FixedStepEnd (added after the engine's own loop systems) closes it.

#include <chrono>
#include <cstdint>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "bench/support/LibraryAllocations.h"
#include "engine/core/Behaviour.h"
#include "engine/core/ILoopSystem.h"

namespace bench {

// All heap allocations, and those of the two libraries with their own allocator hooks.
struct AllocationCount {
    std::int64_t all = 0;
    std::int64_t bullet = 0;
    std::int64_t detour = 0;

    static AllocationCount Now() {
        return {bench::HeapAllocations(), bench::BulletAllocations(), bench::DetourAllocations()};
    }
    AllocationCount operator-(const AllocationCount& o) const {
        return {all - o.all, bullet - o.bullet, detour - o.detour};
    }
    AllocationCount& operator+=(const AllocationCount& o) {
        all += o.all;
        bullet += o.bullet;
        detour += o.detour;
        return *this;
    }
};

// Brackets each fixed step: opened by the first FixedUpdate of the step, closed after the last
// loop system's step (physics and the contacts it reports).
struct FixedStepProbe {
    std::chrono::steady_clock::time_point begin;
    AllocationCount allocationsBegin;
    bool open = false;
    bool recording = false;
    double frameSeconds = 0.0;  // fixed-step time within the current frame
    AllocationCount allocations;
    std::int64_t steps = 0;
    std::vector<double> samples;

    void Begin() {
        allocationsBegin = AllocationCount::Now();
        begin = std::chrono::steady_clock::now();
        open = true;
    }
    void End() {
        const auto end = std::chrono::steady_clock::now();
        if (!open) {
            return;
        }
        open = false;
        if (!recording) {
            return;
        }
        const double seconds = std::chrono::duration<double>(end - begin).count();
        allocations += AllocationCount::Now() - allocationsBegin;
        frameSeconds += seconds;
        ++steps;
        if (samples.size() < samples.capacity()) {
            samples.push_back(seconds);
        }
    }
};

// Kept first in the loop's order by being made before any scene object.
class FixedStepStart final : public engine::Behaviour {
public:
    void FixedUpdate() override {
        if (probe != nullptr) {
            probe->Begin();
        }
    }
    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
    }
    FixedStepProbe* probe = nullptr;
};

// Added after the engine's own systems, so its step comes last.
class FixedStepEnd final : public engine::ILoopSystem {
public:
    explicit FixedStepEnd(FixedStepProbe& probe) : _probe(probe) {}
    void FixedStep(float /*fixedDeltaTime*/) override { _probe.End(); }

private:
    FixedStepProbe& _probe;
};

}  // namespace bench
