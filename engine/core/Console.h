#pragma once
// The console log: every line goes to stderr (unless switched off) and to the open log file, then
// OnMessage is raised on the logging thread. Any thread may log; lines never interleave.

#include <filesystem>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/LogKind.h"
#include "engine/core/LogMessage.h"

namespace engine {

class Console {
public:
    Console() = delete;

    static void Log(LogKind kind, std::string_view text, std::string_view stackTrace = {});
    static void Info(std::string_view text) { Log(LogKind::Log, text); }
    static void Warning(std::string_view text) { Log(LogKind::Warning, text); }
    static void Error(std::string_view text) { Log(LogKind::Error, text); }
    static void Exception(std::string_view text, std::string_view stackTrace) {
        Log(LogKind::Exception, text, stackTrace);
    }

    // Raised after each line is written. A line logged from inside a handler is written but does
    // not raise the event again, so a handler that logs cannot loop. Raises from several threads
    // are serialised; subscribe and unsubscribe only while no worker is logging (at set-up).
    static Event<const LogMessage&>& OnMessage();

    static void SetEchoToStderr(bool echo);
    static bool EchoToStderr();

    // Appends to `file` (creating its folders), flushing every line. Closes a file opened before.
    // On failure logs an error and answers false; the console goes on without a file and echoes
    // every line to stderr from then on.
    static bool OpenLogFile(const std::filesystem::path& file);
    static void CloseLogFile();
    static bool HasLogFile();
};

}  // namespace engine
