#include "engine/platform/UrlOpener.h"

#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <fmt/format.h>

#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

#include "engine/core/Console.h"

extern char** environ;

namespace engine {

namespace {

constexpr const char* kDefaultOpener = "xdg-open";

struct OpenerState {
    std::mutex mutex;
    std::condition_variable reaped;
    std::filesystem::path program = kDefaultOpener;
    int running = 0;
};

// Reaper threads hold their own reference, so the state outlives them even at process exit.
const std::shared_ptr<OpenerState>& State() {
    static const std::shared_ptr<OpenerState> state = std::make_shared<OpenerState>();
    return state;
}

// Bytes of the control character at `i` (C0, DEL, or C1 in its UTF-8 form 0xC2 0x80..0x9F),
// or zero when there is none.
std::size_t ControlLength(std::string_view text, std::size_t i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x20 || byte == 0x7F) {
        return 1;
    }
    if (byte == 0xC2 && i + 1 < text.size()) {
        const auto next = static_cast<unsigned char>(text[i + 1]);
        return next >= 0x80 && next <= 0x9F ? 2 : 0;
    }
    return 0;
}

bool HasControlCharacters(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (ControlLength(text, i) != 0) {
            return true;
        }
    }
    return false;
}

// The refused address as a log line may show it: control characters escaped, so the text
// cannot forge lines or drive the terminal.
std::string Printable(std::string_view text) {
    std::string printable;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::size_t control = ControlLength(text, i);
        if (control == 0) {
            printable += text[i];
            continue;
        }
        const auto last = static_cast<unsigned char>(text[i + control - 1]);
        if (control == 1) {
            printable += fmt::format("\\x{:02x}", last);
        } else {
            printable += fmt::format("\\u{:04x}", last);
        }
        i += control - 1;
    }
    return printable;
}

std::string_view RefusalReason(std::string_view address) {
    if (address.empty()) {
        return "the address is empty";
    }
    if (HasControlCharacters(address)) {
        return "the address holds control characters";
    }
    if (address.front() == '-') {
        return "the address would read as an option";
    }
    return {};
}

void WaitFor(pid_t child) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}

struct SpawnAttributes {
    posix_spawnattr_t value;
    int error;
    SpawnAttributes() : error(posix_spawnattr_init(&value)) {}
    ~SpawnAttributes() {
        if (error == 0) {
            posix_spawnattr_destroy(&value);
        }
    }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;
};

// The opener gets its own process group (a Ctrl+C meant for the game does not reach the
// browser it starts), default signal handling and no blocked signals, whatever the game set.
int Configure(SpawnAttributes& attributes) {
    if (attributes.error != 0) {
        return attributes.error;
    }
    sigset_t noSignals;
    sigset_t defaulted;
    sigemptyset(&noSignals);
    sigemptyset(&defaulted);
    sigaddset(&defaulted, SIGPIPE);
    sigaddset(&defaulted, SIGINT);
    sigaddset(&defaulted, SIGTERM);
    sigaddset(&defaulted, SIGHUP);
    sigaddset(&defaulted, SIGQUIT);
    sigaddset(&defaulted, SIGCHLD);
    const short flags = POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
    int error = posix_spawnattr_setflags(&attributes.value, flags);
    if (error == 0) {
        error = posix_spawnattr_setpgroup(&attributes.value, 0);
    }
    if (error == 0) {
        error = posix_spawnattr_setsigmask(&attributes.value, &noSignals);
    }
    if (error == 0) {
        error = posix_spawnattr_setsigdefault(&attributes.value, &defaulted);
    }
    return error;
}

void StartReaper(const std::shared_ptr<OpenerState>& state, pid_t child) {
    const auto reap = [state, child] {
        WaitFor(child);
        {
            std::lock_guard lock(state->mutex);
            --state->running;
        }
        state->reaped.notify_all();
    };
    try {
        std::thread(reap).detach();
    } catch (const std::system_error& error) {
        // No thread to spare: wait here rather than leave a zombie.
        Console::Warning(
            fmt::format("cannot start a thread to wait for the opener ({}); "
                        "waiting for it in place",
                        error.what()));
        reap();
    }
}

}  // namespace

bool OpenUrl(std::string_view address) {
    if (const std::string_view reason = RefusalReason(address); !reason.empty()) {
        Console::Warning(fmt::format("not opening '{}': {}", Printable(address), reason));
        return false;
    }
    const std::shared_ptr<OpenerState>& state = State();
    std::string program;
    {
        std::lock_guard lock(state->mutex);
        program = state->program.string();
    }
    std::string argument(address);
    char* argv[] = {program.data(), argument.data(), nullptr};

    SpawnAttributes attributes;
    int error = Configure(attributes);
    pid_t child = 0;
    if (error == 0) {
        // Counted before the spawn, so a waiter never sees zero while a child is on its way.
        {
            std::lock_guard lock(state->mutex);
            ++state->running;
        }
        error = posix_spawnp(&child, program.c_str(), nullptr, &attributes.value, argv, environ);
        if (error != 0) {
            std::lock_guard lock(state->mutex);
            --state->running;
        }
    }
    if (error != 0) {
        Console::Warning(fmt::format("cannot start '{}' to open '{}': {}", program, address,
                                     std::strerror(error)));
        return false;
    }
    StartReaper(state, child);
    return true;
}

void SetOpenerProgram(std::filesystem::path program) {
    const std::shared_ptr<OpenerState>& state = State();
    std::lock_guard lock(state->mutex);
    state->program = program.empty() ? std::filesystem::path(kDefaultOpener) : std::move(program);
}

bool WaitForOpenedPrograms(std::chrono::milliseconds timeout) {
    const std::shared_ptr<OpenerState>& state = State();
    std::unique_lock lock(state->mutex);
    return state->reaped.wait_for(lock, timeout, [&state] { return state->running == 0; });
}

}  // namespace engine
