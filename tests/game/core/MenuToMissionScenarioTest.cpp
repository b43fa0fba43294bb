// One player's way through the game, headless from the real Bootstrap scene: the menu, its
// settings and language, a mission card, the difficulty window, the mission and back again.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Toggle.h"
#include "game/core/IDroneSetupService.h"
#include "game/core/IMissionService.h"
#include "game/ui/MenuWindow.h"
#include "tests/game/ui/MenuGame.h"

namespace game {
namespace {

using Strings = std::vector<std::string>;
using testing::MenuGame;

int LiveMenuWindows() {
    int count = 0;
    for (MenuWindow* window : engine::World::Current().FindObjectsOfType<MenuWindow>()) {
        count += window->GetGameObject().IsDestroyPending() ? 0 : 1;
    }
    return count;
}

TEST(MenuToMissionScenario, APlayerBrowsesTheMenuPlaysDevPolygonOnHardAndComesBack) {
    MenuGame menu;
    menu.Boot();
    testing::BootedGame& game = menu.Game();
    const std::string cards = std::string(testing::kMenu) + std::string(MenuGame::kCards);

    // One card per mission, in the mission order; the last one is not playable yet.
    EXPECT_EQ(menu.ChildNames(cards), (Strings{"DevPolygon", "LearningCenter", "MountainRoad",
                                               "MilitaryBase", "Column", "Factory", "ComingSoon"}));
    auto* comingSoon =
        menu.Menu<engine::ui::CanvasGroup>(std::string(MenuGame::kCards) + "ComingSoon");
    ASSERT_NE(comingSoon, nullptr);
    EXPECT_LT(comingSoon->GetAlpha(), 1.0f);
    EXPECT_FALSE(comingSoon->IsInteractable());
    EXPECT_FALSE(menu.Menu(std::string(MenuGame::kCards) + "ComingSoon/Play")->ActiveSelf())
        << "no play button on the card";

    // The settings tab stores a visual switch when the player leaves it.
    auto* setup = menu.Get<IDroneSetupService>();
    ASSERT_NE(setup, nullptr);
    const SetupBool pixelation = setup->Pixelation();
    ASSERT_TRUE(menu.ClickMenu("Tabs/Settings"));
    ASSERT_TRUE(menu.ClickMenu("Content/Settings/Pixelation"));
    ASSERT_TRUE(menu.ClickMenu("Tabs/Missions"));
    EXPECT_NE(setup->Pixelation(), pixelation);

    // Russian re-labels the cards.
    ASSERT_TRUE(menu.ClickMenu("Tabs/Settings"));
    ASSERT_TRUE(menu.ClickMenu("Content/Settings/Languages/Russian"));
    ASSERT_TRUE(menu.ClickMenu("Tabs/Missions"));
    EXPECT_EQ(menu.MenuText(std::string(MenuGame::kCards) + "DevPolygon/Title"), "Полигон");
    ASSERT_TRUE(menu.ClickMenu("Tabs/Settings"));
    ASSERT_TRUE(menu.ClickMenu("Content/Settings/Languages/English"));
    ASSERT_TRUE(menu.ClickMenu("Tabs/Missions"));

    // The DevPolygon card opens the difficulty window with its three cards.
    ASSERT_TRUE(menu.ClickMenu(std::string(MenuGame::kCards) + "DevPolygon/Play"));
    EXPECT_EQ(menu.ChildNames(std::string(testing::kDifficulty) + "Panel/Cards"),
              (Strings{"Easy", "Normal", "Hard"}));

    // Hard plays the mission behind the curtain and reports its start once.
    ASSERT_TRUE(menu.ClickDifficulty("Panel/Cards/Hard/Play"));
    ASSERT_TRUE(game.StepUntil([&] { return game.SceneIs("DevPolygon") && !game.CurtainUp(); }));
    EXPECT_EQ(game.AnalyticsEvents("StartMissionData"),
              Strings{R"({"MissionName":"DevPolygon","GameDifficulty":"Hard"})"});
    EXPECT_EQ(LiveMenuWindows(), 0);

    // Ending the mission loads a fresh menu with exactly one menu window.
    auto* mission = menu.Get<IMissionService>();
    ASSERT_NE(mission, nullptr);
    mission->EndMission(false);
    ASSERT_TRUE(game.StepUntil([&] { return game.SceneIs("Menu") && !game.CurtainUp(); }));
    game.Frames(2);
    EXPECT_EQ(LiveMenuWindows(), 1);
    EXPECT_EQ(game.AnalyticsEvents("StartMissionData").size(), 1u);
}

}  // namespace
}  // namespace game
