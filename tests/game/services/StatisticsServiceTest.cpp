// Play time counted on physics steps, kept in the saved progress, reported per whole minute.

#include "game/services/StatisticsService.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "tests/game/support/GameServicesRun.h"
#include "tests/support/ConsoleCapture.h"

namespace game {
namespace {

// Bundles an engine with one run of the services at a time. The constructor only prepares the
// stored progress, so a test can still change settings before Start sets up the service. After
// run.reset(), Start may be called again on the same engine to act as the next launch.
struct Game {
    explicit Game(std::optional<std::int64_t> storedSec = std::nullopt) {
        // With a value, the preferences hold progress such as {"PlayTimeSec":59} before any
        // service reads them. Without one nothing is written, as on a first launch.
        if (storedSec) {
            engine->Prefs().SetString("ProgressData",
                                      "{\"PlayTimeSec\":" + std::to_string(*storedSec) + "}");
            engine->Prefs().Save();
        }
    }
    void Start() {
        run.emplace(engine);
        // The container takes ownership of the service, and the pointer kept here is only
        // borrowed.
        statistics = &run->Add<IStatisticsService>(std::make_unique<StatisticsService>());
        run->Setup();
    }
    // The total as the next save would store it.
    std::int64_t PlayTimeSec() {
        // The service writes its total into a fresh ProgressData, so the value read comes from its
        // memory and not from the stored preferences.
        ProgressData data;
        statistics->UpdateProgress(data);
        return data.PlayTimeSec;
    }
    std::vector<std::string> PlayTimeEvents() { return run->Metrics().Payloads("PlayTimeData"); }

    // Declared before the run so that it is destroyed after it: ending the run saves the progress
    // into this engine's preferences.
    testing::GameTestEngine engine;
    std::optional<testing::GameServicesRun> run;
    // Dangles once the run is reset, until Start sets it again.
    StatisticsService* statistics = nullptr;
};

std::string Minutes(int minutes) {
    return "{\"PlayTime\":" + std::to_string(minutes) + "}";
}

TEST(StatisticsService, StartsFromTheStoredTotalAndCountsAtOnce) {
    // One second short of a minute, so a single counted second reaches 60 and must report minute
    // 1.
    Game game(59);
    game.Start();
    EXPECT_EQ(game.PlayTimeSec(), 59) << "nothing counted before the first physics step";
    game.engine->Step(0.02f);
    EXPECT_EQ(game.PlayTimeSec(), 60) << "the first tick is due at once";
    EXPECT_EQ(game.PlayTimeEvents(), std::vector<std::string>{Minutes(1)});
}

TEST(StatisticsService, ReportsEveryWholeMinuteOfTotalPlayTime) {
    Game game;
    game.Start();
    // Stepped as 1900 frames of 0.1 s. The exact total may vary slightly, so the bounds below only
    // require that three whole minutes have passed and a fourth has not.
    game.engine.RunSeconds(190.0);
    ASSERT_GE(game.PlayTimeSec(), 180);
    ASSERT_LT(game.PlayTimeSec(), 240);
    EXPECT_EQ(game.PlayTimeEvents(), (std::vector<std::string>{Minutes(1), Minutes(2), Minutes(3)}))
        << "none at 0, then one per minute";
}

TEST(StatisticsService, StoredTotalPastAMinuteWaitsForTheNextWholeOne) {
    Game game(61);
    game.Start();
    // About 61 + 30 = 91 seconds, still short of 120. Minute 1 was passed before this run, so it
    // must not be reported again.
    game.engine.RunSeconds(30.0);
    EXPECT_EQ(game.PlayTimeEvents(), std::vector<std::string>{});
    // Brings the total to roughly 131, past 120 but well below 180, so minute 2 is the only
    // report.
    game.engine.RunSeconds(40.0);
    ASSERT_GE(game.PlayTimeSec(), 120);
    EXPECT_EQ(game.PlayTimeEvents(), std::vector<std::string>{Minutes(2)});
}

TEST(StatisticsService, CountsAtMostOncePerSecondAndNeverCatchesUp) {
    Game game;
    game.Start();
    // Uses up the tick that is due at once, so the long frame below starts from a total of 1.
    game.engine->Step(0.02f);
    ASSERT_EQ(game.PlayTimeSec(), 1);
    // One long frame holds 250 physics steps: five seconds, not 250, and not more than five.
    game.engine->Step(5.0f);
    // One second already counted plus about five more gives 6. The lower bound leaves room for a
    // last tick that is not yet due when the frame ends.
    EXPECT_GE(game.PlayTimeSec(), 5);
    EXPECT_LE(game.PlayTimeSec(), 6);
}

TEST(StatisticsService, StoppedClockIsNoPlayTime) {
    Game game;
    game.Start();
    game.engine.RunSeconds(3.0);
    const std::int64_t before = game.PlayTimeSec();
    // The time scale is static state, so it is put back to 1 before the check and does not leak
    // into later tests.
    engine::Time::SetTimeScale(0.0f);
    game.engine.RunSeconds(10.0);
    engine::Time::SetTimeScale(1.0f);
    EXPECT_EQ(game.PlayTimeSec(), before);
}

TEST(StatisticsService, TotalIsSavedWithTheProgressAndRestoredAtTheNextStart) {
    Game game;
    game.Start();
    game.engine.RunSeconds(5.0);
    const std::int64_t counted = game.PlayTimeSec();
    // A total of zero would look the same as a fresh start, and the restore below would prove
    // nothing.
    ASSERT_GT(counted, 0);

    game.run.reset();  // the end of the run saves
    // The closing comma is part of the search so that a total of 5 does not match a stored 50. It
    // also means that another field must follow PlayTimeSec in the saved text.
    EXPECT_NE(game.engine->Prefs()
                  .GetString("ProgressData")
                  .find("\"PlayTimeSec\":" + std::to_string(counted) + ","),
              std::string::npos);
    game.Start();
    // No step has run since the second Start, so the total must come from the store alone.
    EXPECT_EQ(game.PlayTimeSec(), counted);
}

TEST(StatisticsService, DebugLineOncePerCountedSecond) {
    Game game;
    // Set before Start, on the loaded settings object that the service is expected to share.
    game.engine->GetResources().Load<StatisticsSettings>("Services/StatisticsSettings")->Debug =
        true;
    game.Start();
    engine::testing::ConsoleCapture console;
    game.engine.RunSeconds(4.0);

    std::vector<std::string> expected;
    // Built from the total actually counted, since four seconds of stepping may give one tick more
    // or less depending on where the frames fall.
    for (std::int64_t second = 1; second <= game.PlayTimeSec(); ++second) {
        expected.push_back("Update '_playTimeSec' " + std::to_string(second));
    }
    // Keeps the comparison from passing on two empty or very short lists.
    ASSERT_GE(expected.size(), 4u);
    std::vector<std::string> lines;
    for (const auto& line : console.Lines()) {
        // rfind with position 0 tests for a prefix, so unrelated console lines are left out.
        if (line.text.rfind("Update '", 0) == 0) {
            lines.push_back(line.text);
        }
    }
    EXPECT_EQ(lines, expected);
}

TEST(StatisticsService, AuthoredSettingsLoadWithoutAnErrorLineAndKeepTheDebugLineOff) {
    testing::GameTestEngine engine;
    // Created before the service, so errors logged during its construction are counted.
    engine::testing::ConsoleCapture console;
    StatisticsService statistics;
    EXPECT_EQ(console.Count(engine::LogKind::Error), 0);
    const auto* settings =
        engine->GetResources().Load<StatisticsSettings>("Services/StatisticsSettings");
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE(settings->Debug) << "a line every second is for debugging only";
}

}  // namespace
}  // namespace game
