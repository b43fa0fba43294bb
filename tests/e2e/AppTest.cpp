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

#include "tests/e2e/ProgramRun.h"
#include "tests/support/TempDir.h"

// POSIX leaves the declaration of environ to the program. Spawn passes it on, so the child sees
// the environment of the test.
extern char** environ;

namespace {

// Starts the program without waiting for it and returns its process id, or -1 if it could not be
// started. The caller has to pass the id to Wait, or the ended child stays behind as a zombie.
pid_t Spawn(std::vector<std::string> args, const std::filesystem::path& errFile) {
    args.insert(args.begin(), SORTIE_BINARY);
    std::vector<char*> argv;
    for (auto& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The file is truncated at each start, so when a test reuses one path it reads the messages of
    // the latest run only.
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, SORTIE_BINARY, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

int Wait(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    // Folds both ways of ending into one number, as a shell does: an exit status stays as it is, a
    // death by signal becomes 128 plus the signal, so SIGKILL (9) gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A file that cannot be opened reads as empty text, with no error of its own.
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
    // Status 2 stands for a command line that cannot be understood, status 1 for one that is
    // understood but names a scene that does not exist.
    const Case cases[] = {
        {{"--headless", "--frames", "120", "--data-dir", data}, 0, ""},
        {{"--headless", "--seconds", "0.5", "--dt", "0.05", "--data-dir", data}, 0, ""},
        {{"--help"}, 0, ""},
        {{"--warp-speed"}, 2, "unknown option '--warp-speed'"},
        {{"--frames", "ten"}, 2, "--frames"},
        {{"--headless", "--frames", "1", "--scene", "Nowhere", "--data-dir", data}, 1, "Nowhere"},
    };
    // The cases run one after the other, each waited for, because they share a data folder and a
    // folder in use is refused.
    for (const Case& c : cases) {
        const pid_t pid = Spawn(c.args, err);
        ASSERT_GT(pid, 0);
        EXPECT_EQ(Wait(pid), c.status) << c.args.front();
        EXPECT_NE(Read(err).find(c.inStderr), std::string::npos) << Read(err);
    }
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "data" / "prefs.sqlite3"));
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "data" / "logs" / "sortie.log"));
}

TEST(App, TerminationSignalEndsTheRunCleanly) {
    for (int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
        engine::testing::TempDir dir;
        const auto log = dir.Path() / "logs" / "sortie.log";
        // No frame limit is given, so only the signal can end this run. Status 0 then means the
        // program handled it; an unhandled SIGTERM would come back from Wait as 128 + 15 = 143.
        const pid_t pid =
            Spawn({"--headless", "--data-dir", dir.Path().string()}, dir.Path() / "stderr.txt");
        ASSERT_GT(pid, 0);
        // The log file appears once the engine is up.
        for (int i = 0; i < 500 && !std::filesystem::exists(log); ++i) {
            // Polls for at most 500 times 10 ms, about 5 seconds, and then goes on even without a
            // log.
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        kill(pid, signal);
        EXPECT_EQ(Wait(pid), 0) << "signal " << signal << " ends the run with status 0";
    }
}

// The log file appears once the engine is up, and so after the data folder is locked.
void AwaitLog(const std::filesystem::path& data) {
    const auto log = data / "logs" / "sortie.log";
    // Gives up silently after about 10 seconds; the checks of the caller then show what is
    // missing.
    for (int i = 0; i < 1000 && !std::filesystem::exists(log); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    // The search resumes one character after the last match, so overlapping matches count too:
    // "aa" is found twice in "aaa".
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

TEST(App, SecondRunOnOneDataFolderIsRefusedUntilTheFirstEndsHoweverItEnds) {
    engine::testing::TempDir dir;
    const auto data = dir / "data";
    const std::string folder = data.string();
    const std::vector<std::string> shortRun = {"--headless", "--frames", "5", "--data-dir", folder};
    // SIGKILL leaves the program no chance to tidy up and SIGTERM does; the folder has to be free
    // again after both.
    for (const int ending : {SIGKILL, SIGTERM}) {
        // A log left from the previous round would make AwaitLog return at once, before the new
        // first run holds the folder. In the first round there is nothing to remove, which is no
        // error.
        std::filesystem::remove(data / "logs" / "sortie.log");  // the sign of this start
        const pid_t first = Spawn({"--headless", "--data-dir", folder}, dir / "first.txt");
        ASSERT_GT(first, 0);
        AwaitLog(data);
        const std::string logBefore = Read(data / "logs" / "sortie.log");

        const pid_t second = Spawn(shortRun, dir / "second.txt");
        ASSERT_GT(second, 0);
        EXPECT_EQ(Wait(second), 4) << "a distinct status for a folder in use (" << ending << ")";
        const std::string said = Read(dir / "second.txt");
        EXPECT_EQ(said, "sortie: another sortie is running on the data folder '" + folder +
                            "'; close it, or start this one with another --data-dir\n")
            << "one line that names the folder";
        EXPECT_EQ(Read(data / "logs" / "sortie.log").find("another sortie"), std::string::npos)
            << "the refused run leaves the first one's log alone";
        // A log that shrank would mean that the refused run had truncated it.
        EXPECT_GE(Read(data / "logs" / "sortie.log").size(), logBefore.size());
        // Windowed with no display to show its box on, the refusal still ends at once.
        const engine::testing::Outcome windowed = engine::testing::Start(
            {"--frames", "5", "--data-dir", folder},
            {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", "offscreen"}},
            dir.Path());
        EXPECT_EQ(windowed.status, 4) << windowed.err;
        EXPECT_NE(windowed.err.find("another sortie is running"), std::string::npos)
            << windowed.err;

        kill(first, ending);
        // Until the first run is really gone it may still hold the folder, and the next one would
        // be refused.
        Wait(first);
        const pid_t next = Spawn(shortRun, dir / "next.txt");
        ASSERT_GT(next, 0);
        EXPECT_EQ(Wait(next), 0) << "after signal " << ending
                                 << " the lock is gone: " << Read(dir / "next.txt");
    }
}

TEST(App, FileNamedLogsInTheDataFolderSendsTheLogToStderr) {
    engine::testing::TempDir dir;
    // A plain file takes the name of the log folder, so the program cannot create that folder.
    std::ofstream(dir / "logs") << "not a folder";
    const auto err = dir / "stderr.txt";
    const pid_t pid =
        Spawn({"--headless", "--frames", "30", "--data-dir", dir.Path().string()}, err);
    ASSERT_GT(pid, 0);
    EXPECT_EQ(Wait(pid), 0) << Read(err);
    // Exactly one notice: neither silence nor a repeat for every log line.
    EXPECT_EQ(Occurrences(Read(err), "logging to stderr only"), 1u) << Read(err);
    EXPECT_EQ(Read(dir / "logs"), "not a folder") << "the file in the way is left alone";
    EXPECT_TRUE(std::filesystem::exists(dir / "prefs.sqlite3")) << "the game played on";
}

}  // namespace
