// Every battlefield of the build on every difficulty, played from the menu by the game's own
// pilot to a win and to a loss: the outcome is the one asked, the scout drone counts each enemy
// kind the scene places for that difficulty, the mission start names the mission and the
// difficulty, and no error line is written on the way (scene, ground, models and templates).

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "engine/core/EnumNames.h"
#include "game/autoplay/AutoplayPilot.h"
#include "game/drones/ScoutDrone.h"
#include "tests/e2e/support/AuthoredData.h"
#include "tests/e2e/support/PlayedGame.h"
#include "tests/support/ConsoleCapture.h"

namespace game::e2e {
namespace {

struct Battlefield {
    const char* mission;
    const char* scene;
};

const Battlefield kBattlefields[] = {{"DevPolygon", "DevPolygon"},
                                     {"MountainRoad", "Mission1"},
                                     {"LearningCenter", "LearningCenter"},
                                     {"MilitaryBase", "Mission2"},
                                     {"Column", "Mission3"},
                                     {"Factory", "Mission4"},
                                     {"ComingSoon", "Mission5"}};

using Case = std::tuple<Battlefield, GameDifficultyId, AutoplayGoal>;

class BattlefieldPlayed : public ::testing::TestWithParam<Case> {};

TEST_P(BattlefieldPlayed, ToTheOutcomeAskedWithEveryKindCountedAndTheStartRecorded) {
    const auto [field, difficulty, goal] = GetParam();
    const std::string difficultyName(engine::EnumToString(difficulty));
    const SceneEnemies enemies(field.scene, difficultyName);
    ASSERT_GT(enemies.Total(), 0) << "the scene places enemies on " << difficultyName;

    engine::testing::ConsoleCapture console;
    PlayedGame game;
    ASSERT_TRUE(game.Boot());
    AutoplayPilot pilot(game.Engine(), {{field.scene, difficulty, goal}});
    game.Engine().Loop().AddSystem(pilot);
    // The objective the scout drone publishes once the enemies have joined it.
    std::string objective;
    const bool done = game.StepUntil(
        [&] {
            if (objective.empty() && game.SceneIs(field.scene)) {
                for (ScoutDrone* scout : game.Live<ScoutDrone>()) {
                    objective = scout->MissionInfo();
                }
            }
            return pilot.Finished();
        },
        30 * 60 * 10);
    game.Engine().Loop().RemoveSystem(pilot);
    ASSERT_TRUE(done) << "the pilot is not done; scene '" << game.ActiveScene() << "'";

    ASSERT_EQ(pilot.Results().size(), 1u);
    const AutoplayResult& result = pilot.Results().front();
    const int drones =
        DifficultyData(difficultyName).value("AdditionalDrones", -1000) + enemies.Total();
    if (goal == AutoplayGoal::Win) {
        EXPECT_EQ(result.outcome, MissionStatus::Accomplished) << result.Summary();
        EXPECT_EQ(result.hits, enemies.Total()) << "every enemy fell to a drone";
        EXPECT_LE(result.launched, drones);
    } else {
        EXPECT_EQ(result.outcome, MissionStatus::Failed) << result.Summary();
        EXPECT_EQ(result.hits, 0) << "a losing pilot hits nothing";
        EXPECT_EQ(result.launched, drones) << "every drone flew";
    }
    EXPECT_TRUE(result.AsAsked()) << result.Summary();

    // One objective line per kind the scene places, each with its full count.
    const EnglishTexts texts;
    const auto lines = SplitLines(objective);
    EXPECT_EQ(lines.size(), enemies.PerKind().size()) << objective;
    for (const auto& [kind, count] : enemies.PerKind()) {
        EXPECT_NE(objective.find(texts(kind) + ": 0/" + std::to_string(count)), std::string::npos)
            << kind << " x" << count << " is not counted in:\n"
            << objective;
    }

    const auto starts = game.AnalyticsEvents("StartMissionData");
    ASSERT_EQ(starts.size(), 1u) << "the mission was entered through the menu once";
    EXPECT_EQ(starts.front().value("MissionName", ""), field.mission);
    EXPECT_EQ(starts.front().value("GameDifficulty", ""), difficultyName);

    for (const auto& line : console.Lines()) {
        EXPECT_NE(line.kind, engine::LogKind::Error) << line.text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryBattlefieldAndDifficulty, BattlefieldPlayed,
    ::testing::Combine(::testing::ValuesIn(kBattlefields),
                       ::testing::Values(GameDifficultyId::Easy, GameDifficultyId::Normal,
                                         GameDifficultyId::Hard),
                       ::testing::Values(AutoplayGoal::Win, AutoplayGoal::Lose)),
    [](const ::testing::TestParamInfo<Case>& info) {
        return std::string(std::get<0>(info.param).scene) +
               std::string(engine::EnumToString(std::get<1>(info.param))) +
               (std::get<2>(info.param) == AutoplayGoal::Win ? "Win" : "Lose");
    });

}  // namespace
}  // namespace game::e2e
