/*
 * Turns a log call into one console line. Each level method passes its level and colour to
 * WriteLog, which reads the clock, has GetLog build the text in a local buffer and sends it to the
 * console at the severity SeverityOf picks. The settings pointer is set once, at construction, and
 * is never null afterwards, so no line has to check it.
 */
#include "framework/core/LoggerService.h"

#include <fmt/format.h>

#include <chrono>
#include <ctime>
#include <iterator>
#include <utility>

#include "engine/core/Console.h"
#include "framework/core/ResourcesExtensions.h"
#include "framework/core/Service.h"

namespace norix {

namespace {

// Without its asset the logger keeps the defaults rather than fail on every line.
const LoggerSettings& Defaults() {
    // Built on first use and kept until the program ends, so a logger may hold its address for as
    // long as it lives.
    static const LoggerSettings defaults;
    return defaults;
}

engine::LogKind SeverityOf(LogType logType) {
    // With no default branch, the compiler can warn when a new level is left out. A value outside
    // the enumeration falls through to the plain log severity.
    switch (logType) {
        case LogType::Warning:
            return engine::LogKind::Warning;
        case LogType::Error:
        case LogType::Critical:
            return engine::LogKind::Error;
        case LogType::Info:
        case LogType::Verbose:
        case LogType::Debug:
            break;
    }
    return engine::LogKind::Log;
}

// The line builder. One clock reading serves date, time and milliseconds, so they agree.
void GetLog(fmt::memory_buffer& out, const LoggerSettings& settings, const LocalDateTime& now,
            LogType logType, const glm::vec4& /*colour: not written into the line*/,
            const LogText& msg) {
    auto it = std::back_inserter(out);
    if (settings.Date) {
        it = fmt::format_to(it, "[{}/{}/{:04}] ", now.month, now.day, now.year);
    }
    if (settings.Time) {
        // The bracket stays open so that the milliseconds can go inside it: 9:05:02 and 250 ms
        // give "[09:05:02.250] ", or "[09:05:02] " with Millisecond off.
        it = fmt::format_to(it, "[{:02}:{:02}:{:02}", now.hour, now.minute, now.second);
        if (settings.Millisecond) {
            it = fmt::format_to(it, ".{}", now.millisecond);
        }
        it = fmt::format_to(it, "] ");
    }
    it = fmt::format_to(it, "[{}] ", engine::EnumToString(logType));
    if (msg) {
        // Appended as raw text, not formatted, so braces in a message are printed as they are.
        out.append(msg->data(), msg->data() + msg->size());
    }
}

}  // namespace

LoggerService::LoggerService() : LoggerService(&LoggerService::SystemLocalNow) {}

LoggerService::LoggerService(Clock clock)
    : _settings(ResourcesExtensions::LoadResources<LoggerSettings>(_sourceSettings)),
      _clock(std::move(clock)) {
    // A missing asset leaves the pointer null; the defaults take its place here because WriteLog
    // dereferences it unchecked.
    if (_settings == nullptr) {
        _settings = &Defaults();
    }
}

LoggerService::LoggerService(const LoggerSettings& settings, Clock clock)
    : _settings(&settings), _clock(std::move(clock)) {}

LocalDateTime LoggerService::SystemLocalNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    // Fills the caller's struct rather than a shared static one, so calls from several threads do
    // not overwrite each other.
    localtime_r(&seconds, &local);
    const auto sinceEpoch = now.time_since_epoch();
    // The remainder takes the sign of the count, so before the epoch it is negative; adding 1000
    // below brings -250 to 750, within 0-999.
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count() % 1000;
    // tm_year counts from 1900 and tm_mon from 0, hence the two offsets.
    return LocalDateTime{local.tm_year + 1900,
                         local.tm_mon + 1,
                         local.tm_mday,
                         local.tm_hour,
                         local.tm_min,
                         local.tm_sec,
                         static_cast<int>(ms < 0 ? ms + 1000 : ms)};
}

// The settings member named after a level is its colour, not a switch: no level is filtered out
// here, and gating is left to the callers' own flags.
void LoggerService::Info(const LogText& msg) {
    WriteLog(LogType::Info, _settings->Info, msg);
}

void LoggerService::Verbose(const LogText& msg) {
    WriteLog(LogType::Verbose, _settings->Verbose, msg);
}

void LoggerService::Debug(const LogText& msg) {
    WriteLog(LogType::Debug, _settings->Debug, msg);
}

void LoggerService::Warning(const LogText& msg) {
    WriteLog(LogType::Warning, _settings->Warning, msg);
}

void LoggerService::Error(const LogText& msg) {
    WriteLog(LogType::Error, _settings->Error, msg);
}

void LoggerService::Critical(const LogText& msg) {
    WriteLog(LogType::Critical, _settings->Critical, msg);
}

void LoggerService::WriteLog(LogType logType, const glm::vec4& colour, const LogText& msg) {
    fmt::memory_buffer line;
    // The clock must hold a callable, since calling an empty std::function throws.
    GetLog(line, *_settings, _clock(), logType, colour, msg);
    // The buffer has no terminating zero, so its length goes along with it. The view is valid only
    // until this function returns.
    engine::Console::Log(SeverityOf(logType), std::string_view(line.data(), line.size()));
}

}  // namespace norix
