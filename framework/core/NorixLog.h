#pragma once
// The one path of the six logging calls: through the logger found in its lookup slot, or,
// before the logger exists, straight to the engine console without a prefix.

#include <cstdint>

#include "framework/core/LogText.h"
#include "framework/core/LogType.h"

namespace norix {

class ILoggerService;

class NorixLog {
public:
    NorixLog() = delete;

    // An object's logger: filled from the slot on first success and kept while it lives.
    struct Cache {
        ILoggerService* log = nullptr;
        std::uint64_t generation = 0;
    };

    static void Write(LogType type, Cache& cache, const LogText& msg);
    // Error line for static helpers: reads the slot anew on every call, caches nothing.
    static void Error(const LogText& msg);
    // The console fallback alone, at the severity the level maps to.
    static void WriteToConsole(LogType type, const LogText& msg);
    // A logger object is going: every cache forgets it, so no line reaches freed memory.
    static void RetireLogger() { ++_generation; }

private:
    static inline std::uint64_t _generation = 1;
};

}  // namespace norix
