// The `sortie` program as a player or a script starts it: exit statuses, limits and signals.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/TempDir.h"

// Starts the built program as a child process and judges it from outside, by exit status, error
// output and the files it leaves. Spawn launches it with stderr sent to a file, Wait collects the
// status and Read fetches the text. Each test works in a temporary directory.
extern char** environ;

namespace {

pid_t Spawn(std::vector<std::string> args, const std::filesystem::path& errFile) {
    // By convention the first argument is the program itself. It is inserted before the pointers
    // below are taken, because inserting can move the strings they point to.
    args.insert(args.begin(), SORTIE_BINARY);
    std::vector<char*> argv;
    for (auto& a : args) {
        argv.push_back(a.data());
    }
    // posix_spawn finds the end of the argument list by this null pointer.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Truncating gives each run an empty file, so a message from an earlier case cannot satisfy a
    // later one.
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, SORTIE_BINARY, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns an error number instead of setting errno; -1 makes the callers'
    // ASSERT_GT fail before they wait on a process that does not exist.
    return rc == 0 ? pid : -1;
}

int Wait(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    // Death by a signal maps to 128 plus its number, as shells do: an unhandled SIGTERM, 15, gives
    // 143 and cannot pass for a normal exit with 0.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(App, ExitStatusesFollowTheCommandLine) {
    engine::testing::TempDir dir;
    const auto err = dir.Path() / "stderr.txt";
    const std::string data = (dir.Path() / "data").string();
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* inStderr;
    };
    // A command line that cannot be understood is expected to give 2, while a well-formed one
    // naming an unknown scene gives 1.
    const Case cases[] = {
        {{"--headless", "--frames", "120", "--data-dir", data}, 0, ""},
        {{"--headless", "--seconds", "0.5", "--dt", "0.05", "--data-dir", data}, 0, ""},
        {{"--help"}, 0, ""},
        {{"--warp-speed"}, 2, "unknown option '--warp-speed'"},
        {{"--frames", "ten"}, 2, "--frames"},
        {{"--headless", "--frames", "1", "--scene", "Nowhere", "--data-dir", data}, 1, "Nowhere"},
    };
    for (const Case& c : cases) {
        const pid_t pid = Spawn(c.args, err);
        ASSERT_GT(pid, 0);
        EXPECT_EQ(Wait(pid), c.status) << c.args.front();
        EXPECT_NE(Read(err).find(c.inStderr), std::string::npos) << Read(err);
    }
    // The headless cases share this data directory, so these files show that --data-dir was
    // followed.
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "data" / "prefs.sqlite3"));
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "data" / "logs" / "sortie.log"));
}

TEST(App, TerminationSignalEndsTheRunCleanly) {
    for (int signal : {SIGTERM, SIGINT}) {
        // A new directory for each signal, since a log left by the first run would end the wait
        // below at once.
        engine::testing::TempDir dir;
        const auto log = dir.Path() / "logs" / "sortie.log";
        const pid_t pid =
            Spawn({"--headless", "--data-dir", dir.Path().string()}, dir.Path() / "stderr.txt");
        ASSERT_GT(pid, 0);
        // The log file appears once the engine is up.
        for (int i = 0; i < 500 && !std::filesystem::exists(log); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        kill(pid, signal);
        // Status 0 requires the program to handle the signal and exit by itself; being killed by
        // it would give 143 or 130.
        EXPECT_EQ(Wait(pid), 0) << "signal " << signal << " ends the run with status 0";
    }
}

}  // namespace
