// The mission's windows and both HUDs laid out on a 16:9 screen and on a tall phone held
// upright and sideways, in both languages: every text fits its rectangle, no text runs into
// another picture or text, no two panels or buttons overlap, nothing leaves the screen, and the
// banner shown over the mission covers no window's title and none of the scout HUD.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/sdk/AdSize.h"
#include "engine/sdk/BannerView.h"
#include "engine/ui/UiModule.h"
#include "framework/sdk/ICasService.h"
#include "tests/game/ui/LayoutCheck.h"
#include "tests/game/ui/MenuGame.h"
#include "tests/game/ui/MissionUiGame.h"
#include "tests/game/ui/WindowTemplates.h"

namespace game {
namespace {

using testing::LayoutBox;
using testing::LayoutCheck;
using testing::MissionUiGame;

// Boots the game anew for each screen size and language, brings up the mission's windows or HUDs,
// and hands their object trees to LayoutCheck, which collects the boxes and checks their
// placement. One test opens the windows one by one; the other plays from the menu into the scout
// HUD and launches to reach the strike HUD. Both put the banner on screen first and keep its box
// to compare with what is laid out later. The screen size is set before the game is built, and a
// layout pass comes before boxes are read.
struct Screen {
    int width;
    int height;
};
// Each entry costs every test here two more boots, one for each language.
constexpr Screen kScreens[] = {{1920, 1080}, {1080, 2340}, {2340, 1080}};

// Gives, for example, `1920x1080 English`; it goes into the trace and the LayoutCheck labels, so a
// failure names its screen and language.
std::string Describe(const Screen& screen, const char* language) {
    return std::to_string(screen.width) + "x" + std::to_string(screen.height) + " " + language;
}

// The windows' texts, for the keys the translation files do not carry yet.
void AddMissingTexts(const testing::fs::path& assets) {
    // The texts come from the test data beside the real assets, while the changes go only into the
    // copy passed as `assets`.
    std::ifstream in(testing::RealAssets().parent_path() / "tests" / "game" / "ui" / "data" /
                     "WindowTexts.json");
    const auto texts = nlohmann::json::parse(in);
    for (const char* language : {"English", "Russian"}) {
        const auto file = assets / "Resources" / "Translations" / (std::string(language) + ".json");
        std::ifstream current(file);
        // The ordered variant keeps the keys in the file's order when it is written back. Parsing
        // is finished before the same file is truncated below.
        auto json = nlohmann::ordered_json::parse(current);
        auto& entries = json["Localization"];
        // `texts` is const, so the data file must hold an object for both languages; the const
        // operator[] does not add a missing key.
        for (const auto& [key, value] : texts[language].items()) {
            // A key the translation already has keeps its text, so the layout is checked with the
            // game's own wording wherever there is one.
            const bool known = std::any_of(entries.begin(), entries.end(),
                                           [&key](const auto& e) { return e["Key"] == key; });
            if (!known) {
                entries.push_back({{"Key", key}, {"Value", value}});
            }
        }
        std::ofstream(file, std::ios::trunc) << json.dump(2);
    }
}

// The banner strip where the house ads draw it, once one has loaded and is shown.
std::optional<LayoutBox> ShownBanner(testing::BootedGame& game, engine::testing::UiTestDriver& ui) {
    auto* cas = game.Get<norix::ICasService>();
    // Loading takes some frames, so the game is stepped until the service reports a banner.
    // ADD_FAILURE marks the test as failed without ending it: the caller gets no box and goes on
    // with its other checks.
    if (cas == nullptr || !game.StepUntil([cas] { return cas->BannerAdIsReady(); })) {
        ADD_FAILURE() << "no banner loaded";
        return std::nullopt;
    }
    cas->ShowBannerAd();
    game.Frames(1);
    engine::ui::UiModule::Current()->Layout();
    const std::string path =
        "HouseAds/Banner" + std::string(engine::EnumToString(engine::sdk::AdSize::Banner));
    const engine::GameObject* strip = ui.Find(path);
    // The strip may exist and yet be hidden, so finding it is not enough.
    if (strip == nullptr || !strip->ActiveInHierarchy()) {
        ADD_FAILURE() << "the banner is not on screen at " << path;
        return std::nullopt;
    }
    return testing::ScreenBoxOf(*strip);
}

TEST(MissionWindowsLayout, EveryMissionWindowFitsEachScreenInBothLanguagesAndTheBannerCoversNone) {
    // Buttons of the windows whose widgets are known; a window added later is checked as well.
    const std::pair<WindowId, std::size_t> knownButtons[] = {
        {WindowId::MissionAccomplishedWindow, 1},
        {WindowId::MissionFailedWindow, 2},
        {WindowId::RateUs, 3},
        {WindowId::RateUsStars, 3},
        {WindowId::RateUsFeedback, 3},
        {WindowId::DroneSetupWindow, 15},
        {WindowId::PauseWindow, 4},
        {WindowId::ConfirmWindow, 2},
    };
    const std::vector<WindowId> windows = testing::MissionWindows();
    // The list may be longer than the table but not shorter. A window missing from the table skips
    // only the exact button count.
    ASSERT_GE(windows.size(), std::size(knownButtons));
    for (const Screen screen : kScreens) {
        for (const char* language : {"English", "Russian"}) {
            const std::string what = Describe(screen, language);
            SCOPED_TRACE(what);
            // Declared before the game, so it is also destroyed after it and the size holds for
            // the game's whole life.
            testing::ScreenSize size(screen.width, screen.height);
            MissionUiGame game(language, AddMissingTexts);
            game.Start();
            const std::optional<LayoutBox> banner = ShownBanner(game.Game(), game.Ui());
            for (const WindowId id : windows) {
                const std::string name(engine::EnumToString(id));
                game.Open(id);  // as the game opens them: no callback
                engine::ui::UiModule::Current()->Layout();
                const engine::GameObject* root = game.Ui().Find(MissionUiGame::Path(name));
                ASSERT_NE(root, nullptr) << name;
                LayoutCheck check(what + " " + name);
                check.Collect(*root, name);
                // With nothing collected the placement check would have nothing to compare, so at
                // least one text is required.
                EXPECT_GE(check.Count(true), 1u) << name << ": the texts were found";
                for (const auto& [known, buttons] : knownButtons) {
                    if (known == id) {
                        EXPECT_EQ(check.Count(false), buttons) << name;
                    }
                }
                check.CheckPlacement();
                // The box was measured once, before the first window opened, and serves for all of
                // them. Without a banner the failure is already recorded.
                if (banner) {
                    check.CheckClearOf(*banner, "the banner");
                }
                // Each window is taken down and a frame is run before the next opens, so they are
                // checked one at a time and not stacked.
                engine::Destroy(*game.Ui().Find(MissionUiGame::Path(name)));
                game.Game().Frames(1);
            }
        }
    }
}

TEST(MissionWindowsLayout, BothHudsFitEachScreenInBothLanguagesAndTheBannerCoversNoneOfTheScout) {
    for (const Screen screen : kScreens) {
        for (const char* language : {"English", "Russian"}) {
            const std::string what = Describe(screen, language);
            SCOPED_TRACE(what);
            testing::ScreenSize size(screen.width, screen.height);
            // MissionUiGame would replace DevPolygon with a scene that holds only the results
            // behaviour, so this test boots MenuGame with the real one and enters it through the
            // menu's buttons.
            testing::MenuGame menu(language, testing::UseRealDevPolygon);
            menu.Boot();
            ASSERT_TRUE(menu.ClickMenu(std::string(testing::MenuGame::kCards) + "DevPolygon/Play"));
            ASSERT_TRUE(menu.ClickDifficulty("Panel/Cards/Easy/Play"));
            testing::BootedGame& game = menu.Game();
            ASSERT_TRUE(
                game.StepUntil([&] { return game.SceneIs("DevPolygon") && !game.CurtainUp(); }));
            game.Frames(5);  // the enemies join and fill the mission texts

            // ShownBanner ends with a layout pass when it succeeds, so the scout HUD is collected
            // without another one.
            const std::optional<LayoutBox> banner = ShownBanner(game, menu.Ui());
            const engine::GameObject* scout = menu.Ui().Find("UICanvas/ScoutDroneHud");
            ASSERT_NE(scout, nullptr);
            LayoutCheck scoutCheck(what + " scout HUD");
            scoutCheck.Collect(*scout, "ScoutDroneHud");
            EXPECT_GE(scoutCheck.Count(true), 7u) << "panels, buttons and zoom marks";
            // An exact count, unlike the texts above: a button added to or taken from this HUD
            // must be entered here.
            EXPECT_EQ(scoutCheck.Count(false), 4u) << "end, set-up, launch, extra drone";
            scoutCheck.CheckPlacement();
            if (banner) {
                scoutCheck.CheckClearOf(*banner, "the banner");
            }

            ASSERT_TRUE(
                menu.Ui().Click("UICanvas/ScoutDroneHud/FullInterface/Interface/Buttons/Launch"));
            // The strike HUD may be absent or hidden for some frames after the press, so both
            // cases count as not ready yet.
            ASSERT_TRUE(game.StepUntil([&] {
                const engine::GameObject* hud = menu.Ui().Find("UICanvas/StrikeDroneHud");
                return hud != nullptr && hud->ActiveInHierarchy();
            }));
            game.Frames(2);
            engine::ui::UiModule::Current()->Layout();
            // The banner is not held against this HUD; only the scout HUD has to stay clear of it.
            LayoutCheck strikeCheck(what + " strike HUD");
            strikeCheck.Collect(*menu.Ui().Find("UICanvas/StrikeDroneHud"), "StrikeDroneHud");
            EXPECT_GE(strikeCheck.Count(true), 3u) << "flight mode, speed and altitude";
            strikeCheck.CheckPlacement();
        }
    }
}

}  // namespace
}  // namespace game
