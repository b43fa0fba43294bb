// The difficulty window as a mission card opens it through the mission service: one card per
// difficulty with the mission's pictures and the difficulty's values; a card's play button
// selects the difficulty and starts the mission.

#include "game/ui/GameDifficultyWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "framework/core/StringExtensions.h"
#include "game/core/IGameDifficultyService.h"
#include "game/core/IMissionService.h"
#include "game/core/IUIService.h"
#include "game/core/WindowId.h"
#include "game/services/GameDifficultyStaticData.h"
#include "game/services/MissionStaticData.h"
#include "tests/game/ui/MenuGame.h"
#include "tests/support/ConsoleCapture.h"

namespace game {
namespace {

using Strings = std::vector<std::string>;
using testing::MenuGame;

// Clicks through a headlessly booted game to open the difficulty window, then reads back what the
// cards show and what the services hold. Each test builds its own MenuGame and boots it before
// asking for a service or pressing a widget. Pressing play on a mission card sets the mission and
// opens the window; pressing play on a difficulty card sets the difficulty and leads into the
// mission's scene. One test leaves out the mission choice and creates the window directly through
// the UI service.
const std::string kPlayDevPolygon = std::string(MenuGame::kCards) + "DevPolygon/Play";

TEST(GameDifficultyWindow, AMissionCardOpensItWithEasyNormalAndHardAndTheirValues) {
    MenuGame menu;
    menu.Boot();
    ASSERT_TRUE(menu.ClickMenu(kPlayDevPolygon));
    auto* mission = menu.Get<IMissionService>();
    auto* difficulty = menu.Get<IGameDifficultyService>();
    ASSERT_NE(difficulty, nullptr);
    EXPECT_EQ(mission->GetMissionId(), MissionId::DevPolygon);
    ASSERT_NE(menu.Difficulty(""), nullptr) << "the mission service opened the window";
    EXPECT_EQ(menu.ChildNames(std::string(testing::kDifficulty) + "Panel/Cards"),
              (Strings{"Easy", "Normal", "Hard"}));

    struct Case {
        GameDifficultyId id;
        // A pointer to member, so each row names the mission field its card must show;
        // `devPolygon->*c.picture` below reads that field, for example MissionStaticData::Hard in
        // the last row.
        std::string MissionStaticData::*picture;
        const char* title;
        Strings lines;
    };
    const Case cases[] = {
        {GameDifficultyId::Easy,
         &MissionStaticData::Easy,
         "Easy",
         {"Targets outlined within 120 m", "Battery: 5 min", "Spare drones: 3"}},
        {GameDifficultyId::Normal,
         &MissionStaticData::Normal,
         "Normal",
         {"Targets outlined within 60 m", "Battery: 3 min", "Spare drones: 2"}},
        {GameDifficultyId::Hard,
         &MissionStaticData::Hard,
         "Hard",
         {"Targets outlined within 25 m", "Battery: 2 min", "Spare drones: 1"}},
    };
    const MissionStaticData* devPolygon = mission->GetStaticData(MissionId::DevPolygon);
    ASSERT_NE(devPolygon, nullptr);
    for (const Case& c : cases) {
        // The cards are named after the text of their id, so Easy gives "Panel/Cards/Easy/"; the
        // slash at the end lets each part's name be appended directly.
        const std::string card = "Panel/Cards/" + norix::StringExtensions::ToText(c.id) + "/";
        const GameDifficultyStaticData* data = difficulty->GetStaticData(c.id);
        ASSERT_NE(data, nullptr) << c.title;
        EXPECT_EQ(menu.DifficultyText(card + "Title"), c.title);
        const std::string description = menu.DifficultyText(card + "Description");
        Strings lines;
        // Splits the description at line breaks. For the last line find returns npos, and substr
        // cuts the oversized count down to what is left. The break has to come before `begin = end
        // + 1`: npos + 1 wraps to 0 and the loop would start over without end. An empty
        // description yields one empty line, which fails the comparison with three.
        for (std::size_t begin = 0;;) {
            const std::size_t end = description.find('\n', begin);
            lines.push_back(description.substr(begin, end - begin));
            if (end == std::string::npos) {
                break;
            }
            begin = end + 1;
        }
        EXPECT_EQ(lines, c.lines) << "three lines with the difficulty's own values";

        const auto* preview = menu.Difficulty(card + "Preview")->GetComponent<engine::ui::Image>();
        EXPECT_EQ(preview->GetSprite(), devPolygon->*c.picture) << "the mission's own picture";
        const auto* icon = menu.Difficulty(card + "Icon")->GetComponent<engine::ui::Image>();
        EXPECT_EQ(icon->GetSprite(), data->Icon);
        EXPECT_EQ(icon->GetColor(), data->IconColor) << "tinted with the difficulty's colour";
    }
}

TEST(GameDifficultyWindow, ShowsItsTextsInTheLanguageInUse) {
    MenuGame menu("Russian");
    menu.Boot();
    ASSERT_TRUE(menu.ClickMenu(kPlayDevPolygon));
    EXPECT_EQ(menu.DifficultyText("Panel/Header"), "Выберите уровень сложности");
    EXPECT_EQ(menu.DifficultyText("Panel/Cards/Hard/Title"), "Сложный");
    EXPECT_EQ(menu.DifficultyText("Panel/Cards/Hard/Description"),
              "Подсветка целей: 25 м\nБатарея: 2 мин\nЗапасные дроны: 1");
    EXPECT_EQ(menu.DifficultyText("Panel/Cards/Hard/Play/Label"), "Играть");
}

TEST(GameDifficultyWindow, WithoutASelectedMissionTheCardsKeepTheTemplatePicture) {
    MenuGame menu;
    menu.Boot();
    engine::testing::ConsoleCapture console;
    // No mission card was pressed, so the selected mission is still None and the window finds no
    // mission data. The capture starts after the boot, so only messages from this call on are
    // counted.
    menu.Get<IUIService>()->CreateWindow(WindowId::GameDifficultyWindow);
    EXPECT_TRUE(console.Contains("Not found static data by 'None'"));
    // Three cards are built but only one error is allowed, so a lookup that failed once per card
    // would break this.
    EXPECT_EQ(console.Count(engine::LogKind::Error), 1) << "reported once for the window";
    EXPECT_EQ(menu.ChildNames(std::string(testing::kDifficulty) + "Panel/Cards"),
              (Strings{"Easy", "Normal", "Hard"}));
    const auto* preview =
        menu.Difficulty("Panel/Cards/Hard/Preview")->GetComponent<engine::ui::Image>();
    EXPECT_EQ(preview->GetSprite(), "Ui/Missions/ComingSoonNormal");
    EXPECT_EQ(menu.DifficultyText("Panel/Cards/Hard/Title"), "Hard");
}

TEST(GameDifficultyWindow, TheCloseButtonClosesTheWindowAndKeepsTheMenu) {
    MenuGame menu;
    menu.Boot();
    ASSERT_TRUE(menu.ClickMenu(kPlayDevPolygon));
    ASSERT_NE(menu.Difficulty(""), nullptr);
    ASSERT_TRUE(menu.ClickDifficulty("Panel/Close"));
    EXPECT_EQ(menu.Difficulty(""), nullptr);
    EXPECT_NE(menu.Menu(""), nullptr);

    // A second choice opens a fresh window with its own three cards.
    ASSERT_TRUE(menu.ClickMenu(std::string(MenuGame::kCards) + "MountainRoad/Play"));
    // Exactly three names: cards added to those of the closed window would make the list longer.
    EXPECT_EQ(menu.ChildNames(std::string(testing::kDifficulty) + "Panel/Cards"),
              (Strings{"Easy", "Normal", "Hard"}));
    // The pictures must follow the new mission; one left over from DevPolygon would fail here.
    const auto* preview =
        menu.Difficulty("Panel/Cards/Easy/Preview")->GetComponent<engine::ui::Image>();
    EXPECT_EQ(preview->GetSprite(),
              menu.Get<IMissionService>()->GetStaticData(MissionId::MountainRoad)->Easy);
}

TEST(GameDifficultyCard, PlayingHardSelectsHardThenStartsTheSelectedMission) {
    MenuGame menu;
    menu.Boot();
    ASSERT_TRUE(menu.ClickMenu(kPlayDevPolygon));
    ASSERT_TRUE(menu.ClickDifficulty("Panel/Cards/Hard/Play"));
    EXPECT_EQ(menu.Get<IGameDifficultyService>()->GetGameDifficultyId(), GameDifficultyId::Hard);

    testing::BootedGame& game = menu.Game();
    // Waits for both conditions, the mission's scene being current and the curtain being down
    // again, so the events and the window are looked at only after the change of scene is
    // complete.
    ASSERT_TRUE(game.StepUntil([&] { return game.SceneIs("DevPolygon") && !game.CurtainUp(); }));
    // Compares the whole list, so the event must have been sent exactly once, with Hard in it.
    EXPECT_EQ(game.AnalyticsEvents("StartMissionData"),
              Strings{R"({"MissionName":"DevPolygon","GameDifficulty":"Hard"})"})
        << "the difficulty was stored before the mission state was entered";
    EXPECT_EQ(menu.Difficulty(""), nullptr) << "the window went with the menu scene";
}

}  // namespace
}  // namespace game
