// The game's own pilot plays DevPolygon from the menu to the outcome asked, in-process and as a
// program run, wins a battlefield without enemies at once, and climbs over a wall in its way.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <tuple>

#include <fmt/format.h>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/EnumNames.h"
#include "game/autoplay/AutoplayPilot.h"
#include "tests/e2e/ProgramRun.h"
#include "tests/e2e/support/AuthoredData.h"
#include "tests/e2e/support/PlayedGame.h"
#include "tests/support/TempDir.h"

namespace game::e2e {
namespace {

namespace fs = std::filesystem;

// The drones a mission starts with on that difficulty.
int StartDrones(std::string_view difficulty) {
    // A mission gives one drone per enemy plus the extra ones of the difficulty: 8 enemies and 3
    // extra make 11. If the field is missing, -1000 makes the sum negative, so the comparisons
    // fail instead of passing on a plausible number.
    return DifficultyData(std::string(difficulty)).value("AdditionalDrones", -1000) +
           SceneEnemies("DevPolygon").Total();
}

// A copy of the build's Assets whose DevPolygon has no enemy spawn points.
fs::path AssetsWithoutEnemies(const fs::path& into) {
    const fs::path assets = into / "Assets";
    // The edits below go to a copy in the test's own folder; the assets of the build, which other
    // tests read, stay as they are.
    fs::copy(RealAssetsFolder(), assets, fs::copy_options::recursive);
    const fs::path scene = assets / "Scenes" / "DevPolygon.json";
    nlohmann::json json = nlohmann::json::parse(std::ifstream(scene));
    // An object counts as a spawn point if one of its components has that type. One without
    // components gives an empty list and so false.
    const auto isSpawnPoint = [](const nlohmann::json& object) {
        for (const auto& component : object.value("components", nlohmann::json::array())) {
            if (component.value("$type", "") == "EnemySpawnPoint") {
                return true;
            }
        }
        return false;
    };
    // A lambda cannot name itself, so it receives itself as the first argument. The return type is
    // written out because the recursive call needs it before it could be deduced.
    const auto strip = [&](auto& self, nlohmann::json& list) -> void {
        nlohmann::json kept = nlohmann::json::array();
        for (auto& object : list) {
            // A spawn point goes together with everything below it; other objects stay, in their
            // old order.
            if (!isSpawnPoint(object)) {
                if (object.contains("children")) {
                    // The children are filtered before the object is copied into the kept list,
                    // otherwise the copy would still carry the spawn points.
                    self(self, object["children"]);
                }
                kept.push_back(object);
            }
        }
        // The list is replaced only after the loop, because erasing from it while walking it would
        // invalidate the iteration.
        list = kept;
    };
    strip(strip, json["objects"]);
    // The temporary stream is closed at the end of this statement, so the scene is completely
    // written before the folder is handed to a program.
    std::ofstream(scene) << json.dump();
    return assets;
}

// A copy of the build's Assets whose DevPolygon holds one tank, standing still at the spur's
// foot, and a wall 9 m high and 30 m wide across the line to it from the launch point, 25 m
// short of it.
fs::path AssetsWithAWallBeforeOneTank(const fs::path& into) {
    const fs::path assets = into / "Assets";
    fs::copy(RealAssetsFolder(), assets, fs::copy_options::recursive);
    const fs::path scene = assets / "Scenes" / "DevPolygon.json";
    nlohmann::json json = nlohmann::json::parse(std::ifstream(scene));
    glm::vec3 tank(0.0f);
    glm::vec3 launch(0.0f);
    for (auto& object : json["objects"]) {
        // Read from the top-level objects, like "Routes" below. The loop collects both positions
        // whatever their order in the file, and the wall is worked out after it.
        if (object.value("name", "") == "StrikeDroneSpawnPoint") {
            const auto& p = object["transform"]["position"];
            launch = {p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
        }
        if (object.value("name", "") != "Routes") {
            continue;
        }
        nlohmann::json kept = nlohmann::json::array();
        for (auto& route : object["children"]) {
            // Routes other than TankA are dropped along with the spawn points they hold, which
            // leaves a single enemy.
            if (route.value("name", "") != "TankA") {
                continue;
            }
            for (auto& child : route["children"]) {
                if (child.value("name", "") == "SpawnPoint") {
                    // With no waypoints to follow the tank stays at its spawn point, so the wall
                    // remains between it and the launch point for the whole flight.
                    child["components"][0]["_waypoints"] = nlohmann::json::array();
                    const auto& p = child["transform"]["position"];
                    tank = {p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
                }
            }
            kept.push_back(route);
        }
        object["children"] = kept;
    }
    // Works in the ground plane: the y of these two-part vectors holds the world's z. With the
    // launch at (0, 0) and the tank at (100, 0), way is (1, 0) and the wall's centre is at (75,
    // 0).
    const glm::vec2 way = glm::normalize(glm::vec2(tank.x - launch.x, tank.z - launch.z));
    const glm::vec2 at = glm::vec2(tank.x, tank.z) - way * 25.0f;
    // The angle is measured from the z axis towards x, hence x before z in atan2. In the same
    // example it is 90 degrees, which turns the thin side of the box along the flight line and its
    // 30 m across it.
    const float yaw = glm::degrees(std::atan2(way.x, way.y));
    // A unit box scaled to 30 by 9 by 1, with a collider of the same unit size so that it matches
    // what is drawn. The centre lies 3 m above the tank, so the wall reaches from 1.5 m below the
    // tank's height to 7.5 m above it.
    json["objects"].push_back(
        {{"name", "Wall"},
         {"layer", 9},
         {"transform",
          {{"position", {at.x, tank.y + 3.0f, at.y}},
           {"euler", {0, yaw, 0}},
           {"scale", {30, 9, 1}}}},
         {"components",
          {{{"$type", "MeshFilter"}, {"primitive", "Box"}},
           {{"$type", "MeshRenderer"}, {"material", {{"color", {0.3, 0.3, 0.3, 1}}}}},
           {{"$type", "BoxCollider"}, {"center", {0, 0, 0}}, {"size", {1, 1, 1}}}}}});
    std::ofstream(scene) << json.dump();
    return assets;
}

using Case = std::tuple<AutoplayGoal, GameDifficultyId>;

// Plays the real game in this process, with the pilot as a system of its loop. Each combination of
// goal and difficulty gets a new game.
class AutoplayPilotPlays : public ::testing::TestWithParam<Case> {
protected:
    void TearDown() override {
        // The loop refers to the pilot without owning it, so the pilot has to be taken out before
        // the members are destroyed. If the boot failed there is no pilot, and _added is still
        // false.
        if (_added) {
            _game.Engine().Loop().RemoveSystem(*_pilot);
        }
    }
    // Boots to the menu, lets the pilot play the plan and steps until it is done.
    ::testing::AssertionResult Play(std::vector<AutoplayMission> plan, int maxFrames) {
        if (auto booted = _game.Boot(); !booted) {
            return booted;
        }
        // Created only once the game has booted.
        _pilot = std::make_unique<AutoplayPilot>(_game.Engine(), std::move(plan));
        _game.Engine().Loop().AddSystem(*_pilot);
        _added = true;
        // The frame limit turns a pilot that got stuck into a failure that names the scene,
        // instead of a test that never ends.
        if (!_game.StepUntil([&] { return _pilot->Finished(); }, maxFrames)) {
            return ::testing::AssertionFailure()
                   << "the pilot is not done after " << maxFrames << " frames; scene '"
                   << _game.ActiveScene() << "'";
        }
        return ::testing::AssertionSuccess();
    }

    // Declared before the pilot, so that the game is destroyed after it.
    PlayedGame _game;
    std::unique_ptr<AutoplayPilot> _pilot;
    bool _added = false;
};

TEST_P(AutoplayPilotPlays, DevPolygonToTheOutcomeAskedAndBackToTheMenu) {
    const auto [goal, difficulty] = GetParam();
    const std::string difficultyName(engine::EnumToString(difficulty));
    // The limit is 30 * 60 * 10 = 18000 frames.
    ASSERT_TRUE(Play({{"DevPolygon", difficulty, goal}}, 30 * 60 * 10));
    ASSERT_EQ(_pilot->Results().size(), 1u);
    const AutoplayResult& result = _pilot->Results().front();
    const int enemies = SceneEnemies("DevPolygon").Total();
    if (goal == AutoplayGoal::Win) {
        EXPECT_EQ(result.outcome, MissionStatus::Accomplished) << result.Summary();
        EXPECT_EQ(result.hits, enemies) << "every enemy fell to a drone";
        // A win may leave drones over, so this is only an upper bound; a loss below has to use up
        // the whole supply.
        EXPECT_LE(result.launched, StartDrones(difficultyName));
    } else {
        EXPECT_EQ(result.outcome, MissionStatus::Failed) << result.Summary();
        EXPECT_EQ(result.hits, 0) << "a losing pilot hits nothing";
        EXPECT_EQ(result.launched, StartDrones(difficultyName)) << "every drone flew";
    }
    // Asked for and achieved are compared, not won and lost: a mission lost on request also counts
    // as done and gives status 0.
    EXPECT_TRUE(result.AsAsked());
    EXPECT_EQ(_pilot->ExitStatus(), 0);
    EXPECT_GT(result.seconds, 1.0);
    EXPECT_LT(result.seconds, AutoplayPilot::kDefaultTimeLimit);
    // The line is built with the numbers of this very result, leaving only the time open. The
    // optional s lets it match both "1 drone launched" and "7 drones launched".
    const std::regex line(
        fmt::format(R"(Mission DevPolygon {} on {} in \d+\.\d s, {} drones? launched, {} hits?)",
                    goal == AutoplayGoal::Win ? "Accomplished" : "Failed", difficultyName,
                    result.launched, result.hits));
    EXPECT_TRUE(std::regex_match(result.Summary(), line)) << result.Summary();
    // The pilot pressed the result window's way out: the menu is back.
    EXPECT_TRUE(_game.SceneIs("Menu")) << _game.ActiveScene();
    const auto starts = _game.AnalyticsEvents("StartMissionData");
    ASSERT_EQ(starts.size(), 1u) << "the mission was entered through the menu once";
    EXPECT_EQ(starts.front().value("GameDifficulty", ""), difficultyName);
    const auto ends = _game.AnalyticsEvents("EndMissionData");
    ASSERT_EQ(ends.size(), 1u) << "the battlefield was left once";
    EXPECT_EQ(ends.front().value("MissionName", ""), "DevPolygon");
    EXPECT_EQ(ends.front().value("GameDifficulty", ""), difficultyName);
    EXPECT_EQ(ends.front().value("MissionStatus", ""),
              goal == AutoplayGoal::Win ? "Accomplished" : "Failed");
    // The default of -1 cannot equal a real count, so a missing field fails here; with 0 it would
    // go unnoticed in a lost mission's hits.
    EXPECT_EQ(ends.front().value("DronesUsed", -1), result.launched)
        << "every drone flew and ended";
    EXPECT_EQ(ends.front().value("EnemiesHit", -1), result.hits);
}

// Two goals times three difficulties make six tests.
INSTANTIATE_TEST_SUITE_P(
    AutoplayOnEveryDifficulty, AutoplayPilotPlays,
    ::testing::Combine(::testing::Values(AutoplayGoal::Win, AutoplayGoal::Lose),
                       ::testing::Values(GameDifficultyId::Easy, GameDifficultyId::Normal,
                                         GameDifficultyId::Hard)),
    [](const ::testing::TestParamInfo<Case>& info) {
        // Names the tests "WinEasy" to "LoseHard". GoogleTest accepts only letters, digits and
        // underscores here and needs each name to be unique.
        return std::string(std::get<0>(info.param) == AutoplayGoal::Win ? "Win" : "Lose") +
               std::string(engine::EnumToString(std::get<1>(info.param)));
    });

TEST(AutoplayPilot, AMissionWithoutASceneGoesToEachBattlefieldOfTheBuildInTurn) {
    PlayedGame game;
    ASSERT_TRUE(game.Boot());
    // Neither mission names a scene; the pilot fills in the one it chose, and the results are
    // checked for it.
    AutoplayPilot pilot(game.Engine(), {{"", GameDifficultyId::Hard, AutoplayGoal::Lose},
                                        {"", GameDifficultyId::Easy, AutoplayGoal::Lose}});
    game.Engine().Loop().AddSystem(pilot);
    // The answer is kept and the pilot removed from the loop before the assertion. A failing
    // ASSERT returns at once and would destroy the pilot while the loop still refers to it.
    const bool done = game.StepUntil([&] { return pilot.Finished(); }, 30 * 60 * 10);
    game.Engine().Loop().RemoveSystem(pilot);
    ASSERT_TRUE(done) << "scene '" << game.ActiveScene() << "'";
    ASSERT_EQ(pilot.Results().size(), 2u);
    // The menu's order: DevPolygon, then the training ground.
    EXPECT_EQ(pilot.Results()[0].mission.scene, "DevPolygon");
    EXPECT_EQ(pilot.Results()[1].mission.scene, "LearningCenter");
    for (const AutoplayResult& result : pilot.Results()) {
        EXPECT_EQ(result.outcome, MissionStatus::Failed) << result.Summary();
    }
    EXPECT_EQ(game.AnalyticsEvents("StartMissionData").size(), 2u) << "two missions in a row";
}

TEST(AutoplayProgram, EndsWithTheSummaryLineAndTheStatusOfTheOutcome) {
    engine::testing::TempDir dir;
    const auto run = engine::testing::Start(
        {"--headless", "--mute", "--data-dir", (dir.Path() / "data").string(), "--autoplay", "lose",
         "--difficulty", "Hard"},
        {}, dir.Path());
    // The mission fails, yet the status is 0, because losing was what the command line asked for.
    EXPECT_EQ(run.status, 0) << run.err;
    const std::regex line(fmt::format(
        R"(Mission DevPolygon Failed on Hard in \d+\.\d s, {} drones launched, 0 hits\n)",
        StartDrones("Hard")));
    // The whole of stdout has to match, so the summary is the only thing the program prints there.
    EXPECT_TRUE(std::regex_match(run.out, line)) << "stdout: " << run.out;
}

TEST(AutoplayProgram, ASceneNotInTheBuildIsRefusedWithStatusTwo) {
    engine::testing::TempDir dir;
    const auto run = engine::testing::Start(
        {"--headless", "--mute", "--data-dir", (dir.Path() / "data").string(), "--autoplay", "win",
         "--scene", "Nowhere"},
        {}, dir.Path());
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("no scene 'Nowhere' in this build"), std::string::npos) << run.err;
    // The refusal goes to stderr alone: no summary line appears for a mission that was not played.
    EXPECT_EQ(run.out, "");
}

TEST(AutoplayProgram, ABattlefieldWithoutEnemiesIsWonAtOnceAndCannotBeLost) {
    engine::testing::TempDir dir;
    const fs::path assets = AssetsWithoutEnemies(dir.Path());
    const auto play = [&](std::string goal) {
        // Each goal gets its own data folder, "data-win" or "data-lose", so the second run starts
        // without anything saved by the first.
        return engine::testing::Start(
            {"--headless", "--mute", "--data-dir", (dir.Path() / ("data-" + goal)).string(),
             "--assets", assets.string(), "--autoplay", goal},
            {}, dir.Path());
    };
    const auto win = play("win");
    EXPECT_EQ(win.status, 0) << win.err;
    EXPECT_EQ(win.out,
              "Mission DevPolygon Accomplished on Easy in 0.0 s, 0 drones launched, 0 hits "
              "(no enemies on the battlefield)\n");
    const auto lose = play("lose");
    // Status 3 reports a mission that did not end as asked, apart from 2 for a refused command
    // line and 4 for a data folder in use.
    EXPECT_EQ(lose.status, 3) << "a battlefield without enemies cannot be lost: " << lose.out;
}

TEST(AutoplayProgram, TheWinningPilotClimbsOverAWallBetweenItAndTheTargetAndHitsWithOneDrone) {
    engine::testing::TempDir dir;
    const fs::path assets = AssetsWithAWallBeforeOneTank(dir.Path());
    const auto run = engine::testing::Start(
        {"--headless", "--mute", "--data-dir", (dir.Path() / "data").string(), "--assets",
         assets.string(), "--autoplay", "win"},
        {}, dir.Path());
    EXPECT_EQ(run.status, 0) << run.err;
    // The singular forms are deliberate: a drone lost on the wall would make it "2 drones
    // launched" and fail the match. Easy is what the program plays when no difficulty is given.
    const std::regex line(
        R"(Mission DevPolygon Accomplished on Easy in \d+\.\d s, 1 drone launched, 1 hit\n)");
    EXPECT_TRUE(std::regex_match(run.out, line)) << "no drone is lost on the wall: " << run.out;
}

}  // namespace
}  // namespace game::e2e
