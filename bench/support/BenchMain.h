#pragma once
// The benchmarks' entry point: registers every type the game's files name, then runs the
// benchmarks, as the program does before its engine starts.

#include <benchmark/benchmark.h>

#include "game/core/GameTypes.h"

#define SORTIE_BENCH_MAIN()                                         \
    int main(int argc, char** argv) {                               \
        game::RegisterGameTypes();                                  \
        ::benchmark::Initialize(&argc, argv);                       \
        if (::benchmark::ReportUnrecognizedArguments(argc, argv)) { \
            return 1;                                               \
        }                                                           \
        ::benchmark::RunSpecifiedBenchmarks();                      \
        ::benchmark::Shutdown();                                    \
        return 0;                                                   \
    }                                                               \
    static_assert(true, "a semicolon follows")
