// The real program killed outright (SIGKILL) at random moments while it saves, run after run on
// one data folder: the preferences store must open undamaged every time and the progress record
// must be readable and never older than the last one seen. The moments come from a fixed seed;
// where each kill lands depends on the machine, and what is checked holds wherever it lands.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Console.h"
#include "engine/core/EngineOptions.h"
#include "engine/platform/PrefsStore.h"
#include "engine/runtime/Engine.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/TempDir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

pid_t Spawn(std::vector<std::string> args, const fs::path& errFile) {
    args.insert(args.begin(), SORTIE_BINARY);
    std::vector<char*> argv;
    for (auto& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, SORTIE_BINARY, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

int Wait(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The shipped assets, saving every game second instead of every thirty.
fs::path AssetsSavingEverySecond(const fs::path& into) {
    const fs::path assets = into / "Assets";
    fs::copy(engine::Engine::AssetsDirOf(engine::EngineOptions{}), assets,
             fs::copy_options::recursive);
    std::ofstream(assets / "Resources" / "Norix" / "SaveLoadSettings.json")
        << R"({ "$type": "SaveLoadSettings", "Debug": false, "PrefsKey": "ProgressData",
                "AutoSaveTimer": 1 })";
    return assets;
}

struct StoreCheck {
    std::string problem;                   // empty when the store and the record are sound
    std::optional<std::int64_t> playTime;  // none while no record was ever saved
};

StoreCheck CheckStore(const fs::path& data) {
    StoreCheck check;
    for (const auto& entry : fs::directory_iterator(data)) {
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) {
            check.problem = "the store was found damaged and moved aside";
            return check;
        }
    }
    engine::testing::ConsoleCapture console;
    const engine::PrefsStore store(data / "prefs.sqlite3");
    if (console.Count(engine::LogKind::Error) != 0 || store.InMemory()) {
        check.problem = "the store did not open cleanly: " + console.Lines().front().text;
        return check;
    }
    if (store.HasKey("ProgressData.corrupt")) {
        check.problem = "the record was found unreadable and kept aside";
        return check;
    }
    if (!store.HasKey("ProgressData")) {
        return check;
    }
    const std::string text = store.GetString("ProgressData");
    const nlohmann::json record = nlohmann::json::parse(text, nullptr, false);
    if (!record.is_object() || !record.contains("PlayTimeSec") ||
        !record["PlayTimeSec"].is_number_integer()) {
        check.problem = "the record is unreadable: " + text;
        return check;
    }
    check.playTime = record["PlayTimeSec"].get<std::int64_t>();
    return check;
}

TEST(CrashDurability, KillsDuringSavesNeverDamageTheStoreNorLoseTheRecord) {
    constexpr unsigned kSeed = 20270101;
    constexpr int kRuns = 24;
    engine::testing::TempDir dir;
    const fs::path assets = AssetsSavingEverySecond(dir.Path());
    const fs::path data = dir / "data";
    const fs::path log = data / "logs" / "sortie.log";
    // A quarter second a frame: a save every four frames, so most kills land in or near one.
    const std::vector<std::string> run = {"--headless",    "--dt",       "0.25",       "--assets",
                                          assets.string(), "--data-dir", data.string()};
    std::mt19937 random(kSeed);
    std::uniform_int_distribution<int> delayMs(0, 150);
    std::int64_t lastPlayTime = -1;
    for (int i = 0; i < kRuns; ++i) {
        std::error_code ignored;
        fs::remove(log, ignored);  // its return marks this run's engine as up
        const pid_t pid = Spawn(run, dir / "stderr.txt");
        ASSERT_GT(pid, 0);
        for (int wait = 0; wait < 1000 && !fs::exists(log); ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
        kill(pid, SIGKILL);
        Wait(pid);

        const StoreCheck check = CheckStore(data);
        ASSERT_EQ(check.problem, "") << "after kill " << i << " (seed " << kSeed << ")";
        if (check.playTime) {
            EXPECT_GE(*check.playTime, lastPlayTime)
                << "after kill " << i << " the record went back in time (seed " << kSeed << ")";
            lastPlayTime = *check.playTime;
        } else {
            EXPECT_EQ(lastPlayTime, -1) << "after kill " << i << " the saved record is gone";
        }
    }
    // And the folder plays on: a clean run adds its game time to the record.
    std::vector<std::string> clean = run;
    clean.insert(clean.end(), {"--seconds", "4"});
    const pid_t pid = Spawn(clean, dir / "stderr.txt");
    ASSERT_GT(pid, 0);
    ASSERT_EQ(Wait(pid), 0);
    const StoreCheck after = CheckStore(data);
    ASSERT_EQ(after.problem, "");
    ASSERT_TRUE(after.playTime.has_value());
    EXPECT_GE(*after.playTime, std::max<std::int64_t>(lastPlayTime, 0) + 3)
        << "the clean run's play time was added to the last saved record";
}

}  // namespace
