// The menu and mission states on the running game: each loads its scene behind the curtain,
// prepares the scene's UI, and lifts the curtain only when the scene is ready.

#include "game/core/MenuState.h"
#include "game/core/MissionState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/states/IStateMachineService.h"
#include "game/core/IDroneSpawnerService.h"
#include "game/core/IGameDifficultyService.h"
#include "game/core/IMissionService.h"
#include "game/ui/UICamera.h"
#include "game/ui/UICanvas.h"
#include "tests/game/support/BootedGame.h"
#include "tests/game/support/StandInJournal.h"

namespace game {
namespace {

using Strings = std::vector<std::string>;

TEST(MenuState, OpensOneMenuWindowInTheLoadedSceneBeforeTheCurtainLifts) {
    testing::BootedGame game;
    game.Boot();
    ASSERT_EQ(game.Windows().size(), 1u);
    // Valid until the next load, which takes this window away with its scene; the later checks
    // fetch the new window instead.
    const testing::RecordingWindow& first = *game.Windows().front();
    EXPECT_EQ(first.Calls(), Strings{"Construct()"}) << "the menu window gets no callback";
    EXPECT_TRUE(first.CurtainWasOpaque()) << "the window is made behind the curtain";
    EXPECT_TRUE(first.HadUIService()) << "its creation step ran before Construct";

    auto* stateMachine = game.Get<norix::IStateMachineService>();
    ASSERT_NE(stateMachine, nullptr);
    stateMachine->Enter<MenuState>("Menu", {});
    EXPECT_TRUE(game.CurtainOpaque()) << "opaque at once, before the load starts";
    // The curtain was just seen to be up, so this cannot succeed before the load has run.
    ASSERT_TRUE(game.StepUntil([&] { return !game.CurtainUp(); }));

    ASSERT_EQ(game.Windows().size(), 1u) << "the old window went with the old scene";
    EXPECT_TRUE(game.Windows().front()->CurtainWasOpaque());
    const auto& world = engine::World::Current();
    EXPECT_EQ(world.FindObjectsOfType<UICamera>().size(), 1u);
    EXPECT_EQ(world.FindObjectsOfType<UICanvas>().size(), 1u);
}

TEST(MissionState, ReportsTheStartThenSetsUpTheUIThenSpawnsTheScoutDroneBeforeTheEnemies) {
    testing::BootedGame game;
    game.Boot();
    auto* stateMachine = game.Get<norix::IStateMachineService>();
    auto* mission = game.Get<IMissionService>();
    auto* difficulty = game.Get<IGameDifficultyService>();
    ASSERT_NE(stateMachine, nullptr);
    ASSERT_NE(mission, nullptr);
    ASSERT_NE(difficulty, nullptr);
    // Mission and difficulty are chosen before the state is entered, because the start report
    // carries the selection of that moment.
    mission->SelectMission(MissionId::DevPolygon);
    difficulty->SelectGameDifficulty(GameDifficultyId::Hard);
    // The journal is reached statically rather than through this game object, so older entries are
    // dropped before counting.
    testing::StandInJournal::Entries().clear();

    stateMachine->Enter<MissionState>("DevPolygon", {});
    EXPECT_TRUE(game.CurtainOpaque()) << "the menu state's exit and the mission's enter";
    ASSERT_TRUE(game.StepUntil([&] { return game.SceneIs("DevPolygon") && !game.CurtainUp(); }));

    // An exact list: it fixes the order of the two spawns, and the words after each name show that
    // the UI and the curtain were present.
    EXPECT_EQ(testing::StandInJournal::Entries(),
              (Strings{"SpawnScoutDrone ui curtain", "SpawnEnemies ui curtain"}))
        << "the UI first, the scout drone before the enemies, all behind the curtain";
    EXPECT_EQ(game.AnalyticsEvents("StartMissionData"),
              Strings{R"({"MissionName":"DevPolygon","GameDifficulty":"Hard"})"});
    // Fetched after the load, since the service comes from the mission scene and not from
    // Bootstrap.
    auto* spawner = game.Get<IDroneSpawnerService>();
    ASSERT_NE(spawner, nullptr) << "the scene's own bootstrap registered it";
    EXPECT_EQ(spawner->OnStrikeDroneSpawned().SubscriberCount(), 1u)
        << "the mission scene's UI camera follows the strike drone";

    // Every load reports once, with the selection of that moment.
    difficulty->SelectGameDifficulty(GameDifficultyId::Easy);
    stateMachine->Enter<MissionState>("DevPolygon", {});
    // The scene name cannot tell this load from the first, as DevPolygon is already active, so the
    // curtain alone is watched.
    ASSERT_TRUE(game.StepUntil([&] { return !game.CurtainUp(); }));
    EXPECT_EQ(game.AnalyticsEvents("StartMissionData"),
              (Strings{R"({"MissionName":"DevPolygon","GameDifficulty":"Hard"})",
                       R"({"MissionName":"DevPolygon","GameDifficulty":"Easy"})"}));
    // Two entries per load, and the journal was not cleared in between.
    EXPECT_EQ(testing::StandInJournal::Entries().size(), 4u);
}

}  // namespace
}  // namespace game
