// The `sortie` program started as a player starts it: from Bootstrap, with the
// framework and the game set up cleanly and the remote interval taken. One run keeps to the wall
// clock as in play; the other steps in lockstep with the remote fetch on its worker thread.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/ProgramRun.h"
#include "tests/support/TempDir.h"

namespace {

using engine::testing::Outcome;
using engine::testing::Start;

// The console's error lines of a run, without their stamps.
std::vector<std::string> ErrorLines(const std::string& log) {
    std::vector<std::string> lines;
    std::istringstream in(log);
    std::string line;
    while (std::getline(in, line)) {
        const auto at = line.find("[Error] ");
        if (at != std::string::npos) {
            lines.push_back(line.substr(at + 8));
        }
    }
    return lines;
}

TEST(GameStartRun, TheProgramStartsAtBootstrapAndSetsUpWithoutAnError) {
    engine::testing::TempDir dir;
    const Outcome run = Start({"--headless", "--paced", "--dt", "0.05", "--seconds", "4",
                               "--data-dir", (dir.Path() / "data").string()},
                              {{"ASAN_OPTIONS", "detect_leaks=0:abort_on_error=1"}}, dir.Path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("[Debug] Load remote 60"), std::string::npos)
        << "the project bootstrap ran its PostAwake\n"
        << run.err;
    EXPECT_EQ(ErrorLines(run.err), std::vector<std::string>{}) << run.err;
}

TEST(GameStartRun, AMissionSceneAskedForOnTheCommandLineStartsThroughBootstrap) {
    engine::testing::TempDir dir;
    const Outcome run = Start({"--headless", "--seconds", "6", "--dt", "0.05", "--scene",
                               "DevPolygon", "--data-dir", (dir.Path() / "data").string()},
                              {{"ASAN_OPTIONS", "detect_leaks=0:abort_on_error=1"}}, dir.Path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("[Debug] Load remote 60"), std::string::npos)
        << "the project services were set up first\n"
        << run.err;
    std::ifstream events(dir.Path() / "data" / "analytics" / "events.jsonl");
    const std::string analytics((std::istreambuf_iterator<char>(events)),
                                std::istreambuf_iterator<char>());
    EXPECT_NE(analytics.find("StartMissionData"), std::string::npos)
        << "the mission started without the menu\n"
        << analytics;
    EXPECT_NE(analytics.find("DevPolygon"), std::string::npos) << analytics;
    // The scout HUD asks for its banner at once; one still loading shows when it has loaded.
    EXPECT_EQ(ErrorLines(run.err), std::vector<std::string>{}) << run.err;
}

}  // namespace
