/*
 * Routes a log line to the registered logger, or to the engine console while there is none. Write
 * keeps the logger it finds in the caller's cache and trusts it only while the generation matches;
 * the static Error looks it up on each call.
 */
#include "framework/core/NorixLog.h"

#include "engine/core/Console.h"
#include "framework/core/ILoggerService.h"
#include "framework/core/SingleService.h"

namespace norix {

namespace {

void Forward(ILoggerService& log, LogType type, const LogText& msg) {
    switch (type) {
        case LogType::Info:
            log.Info(msg);
            return;
        case LogType::Verbose:
            log.Verbose(msg);
            return;
        case LogType::Debug:
            log.Debug(msg);
            return;
        case LogType::Warning:
            log.Warning(msg);
            return;
        case LogType::Error:
            log.Error(msg);
            return;
        case LogType::Critical:
            log.Critical(msg);
            return;
    }
    // Reached only by a value outside the enumerators, which is logged as an error rather than
    // lost.
    log.Error(msg);
}

}  // namespace

void NorixLog::Write(LogType type, Cache& cache, const LogText& msg) {
    // A new cache holds generation 0 while the counter starts at 1, so it never matches. When a
    // logger dies the counter moves from 1 to 2, and a pointer stamped 1 is dropped here before it
    // can be used.
    if (cache.generation != _generation) {
        cache.log = nullptr;
    }
    // A miss is retried on every call, so the logger is picked up as soon as it exists.
    if (cache.log == nullptr) {
        cache.log = SingleService<ILoggerService>::Instance();
        // Stamped on a miss too, which does no harm: the null pointer alone forces the next
        // lookup.
        cache.generation = _generation;
    }
    if (cache.log != nullptr) {
        Forward(*cache.log, type, msg);
        return;
    }
    WriteToConsole(type, msg);
}

void NorixLog::Error(const LogText& msg) {
    if (ILoggerService* log = SingleService<ILoggerService>::Instance()) {
        log->Error(msg);
        return;
    }
    WriteToConsole(LogType::Error, msg);
}

void NorixLog::WriteToConsole(LogType type, const LogText& msg) {
    // An absent message becomes empty text, so the console call is still made.
    const std::string_view text = msg.value_or(std::string_view{});
    switch (type) {
        case LogType::Info:
        case LogType::Verbose:
        case LogType::Debug:
            engine::Console::Info(text);
            return;
        case LogType::Warning:
            engine::Console::Warning(text);
            return;
        case LogType::Error:
        case LogType::Critical:
            engine::Console::Error(text);
            return;
    }
    engine::Console::Error(text);
}

}  // namespace norix
