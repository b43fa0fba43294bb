#include "engine/core/Console.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>

namespace engine {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

struct ConsoleState {
    std::mutex writeMutex;
    std::unique_ptr<std::FILE, FileCloser> logFile;
    std::atomic<bool> echoToStderr{true};
    std::mutex raiseMutex;
    Event<const LogMessage&> onMessage;
};

// Never destroyed: workers and static destructors may still log while the process exits. Every
// line is flushed, so nothing is lost when the file is left to the system to close.
ConsoleState& State() {
    static ConsoleState* const state = new ConsoleState();
    return *state;
}

// Depth of OnMessage handlers running on this thread; lines logged inside them are not raised.
thread_local int t_raiseDepth = 0;

struct RaiseDepthGuard {
    RaiseDepthGuard() { ++t_raiseDepth; }
    ~RaiseDepthGuard() { --t_raiseDepth; }
    RaiseDepthGuard(const RaiseDepthGuard&) = delete;
    RaiseDepthGuard& operator=(const RaiseDepthGuard&) = delete;
};

std::string_view PrefixOf(LogKind kind) {
    switch (kind) {
        case LogKind::Warning:
            return "warning: ";
        case LogKind::Error:
            return "error: ";
        case LogKind::Exception:
            return "exception: ";
        case LogKind::Log:
            break;
    }
    return {};
}

void Put(std::FILE* out, std::string_view text) {
    if (!text.empty()) {
        std::fwrite(text.data(), 1, text.size(), out);
    }
}

// Written piece by piece so that logging does not build a string.
void WriteLine(std::FILE* out, LogKind kind, std::string_view text, std::string_view stackTrace) {
    Put(out, PrefixOf(kind));
    Put(out, text);
    Put(out, "\n");
    if (!stackTrace.empty()) {
        Put(out, stackTrace);
        if (stackTrace.back() != '\n') {
            Put(out, "\n");
        }
    }
}

}  // namespace

void Console::Log(LogKind kind, std::string_view text, std::string_view stackTrace) {
    ConsoleState& state = State();
    {
        std::lock_guard lock(state.writeMutex);
        if (state.echoToStderr.load(std::memory_order_relaxed)) {
            WriteLine(stderr, kind, text, stackTrace);
        }
        if (state.logFile) {
            WriteLine(state.logFile.get(), kind, text, stackTrace);
            std::fflush(state.logFile.get());
        }
    }
    if (t_raiseDepth > 0) {
        return;
    }
    std::lock_guard lock(state.raiseMutex);
    RaiseDepthGuard depth;
    state.onMessage.Raise(LogMessage{text, stackTrace, kind});
}

Event<const LogMessage&>& Console::OnMessage() {
    return State().onMessage;
}

void Console::SetEchoToStderr(bool echo) {
    State().echoToStderr.store(echo);
}

bool Console::EchoToStderr() {
    return State().echoToStderr.load();
}

bool Console::OpenLogFile(const std::filesystem::path& file) {
    ConsoleState& state = State();
    std::error_code error;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), error);
    }
    // "e": the log must not leak into programs we start (the URL opener).
    std::unique_ptr<std::FILE, FileCloser> opened(std::fopen(file.c_str(), "ae"));
    const int openErrno = errno;
    {
        std::lock_guard lock(state.writeMutex);
        state.logFile = std::move(opened);
        if (state.logFile) {
            return true;
        }
    }
    const std::string reason = error ? error.message() : std::strerror(openErrno);
    // What would have gone to the file must still be seen somewhere.
    SetEchoToStderr(true);
    Error("cannot open the log file '" + file.string() + "': " + reason +
          "; logging to stderr only");
    return false;
}

void Console::CloseLogFile() {
    ConsoleState& state = State();
    std::lock_guard lock(state.writeMutex);
    state.logFile.reset();
}

bool Console::HasLogFile() {
    ConsoleState& state = State();
    std::lock_guard lock(state.writeMutex);
    return state.logFile != nullptr;
}

}  // namespace engine
