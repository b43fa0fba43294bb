// The menu and the difficulty window laid out on a 16:9 screen and on a tall phone held upright
// and sideways, in both languages: every text fits its rectangle, no text runs into another
// picture or text, nothing leaves the screen (or, in a scroll view, its viewport's width), and
// every picture shown exists.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "tests/game/ui/LayoutCheck.h"
#include "tests/game/ui/MenuGame.h"

namespace game {
namespace {

using testing::MenuGame;

// Every picture shown under `object` names a file that exists.
void CheckSprites(const engine::GameObject& object, const std::string& path) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    const auto* image = object.GetComponent<engine::ui::Image>();
    if (image != nullptr && image->IsEnabled() && !image->GetSprite().empty()) {
        const auto file = testing::RealAssets() / "Resources" / (image->GetSprite() + ".png");
        EXPECT_TRUE(std::filesystem::exists(file)) << path << " shows a missing " << file;
    }
    for (const engine::Transform* child : object.GetTransform().Children()) {
        CheckSprites(child->GetGameObject(), path + "/" + child->GetGameObject().GetName());
    }
}

struct Screen {
    int width;
    int height;
};

void CheckWindow(MenuGame& menu, std::string_view window, const std::string& what,
                 const Screen& screen) {
    engine::ui::UiModule::Current()->Layout();
    const engine::GameObject* root = menu.Ui().Find(window);
    ASSERT_NE(root, nullptr) << what;
    testing::LayoutCheck check(what);
    check.Collect(*root, std::string(window));
    CheckSprites(*root, std::string(window));
    EXPECT_GT(check.Count(true), 3u) << what << ": the texts were found";
    check.CheckPlacement(
        {0.0f, 0.0f, static_cast<float>(screen.width), static_cast<float>(screen.height)});
}

TEST(MenuLayout, EveryTabAndTheDifficultyWindowFit16By9AndPhonesUprightAndSidewaysInBothLanguages) {
    for (const Screen screen : {Screen{1920, 1080}, Screen{1080, 2340}, Screen{2340, 1080}}) {
        for (const char* language : {"English", "Russian"}) {
            const std::string what =
                std::to_string(screen.width) + "x" + std::to_string(screen.height) + " " + language;
            SCOPED_TRACE(what);
            testing::ScreenSize size(screen.width, screen.height);
            MenuGame menu(language);
            menu.Boot();
            for (const char* tab : {"Missions", "Settings", "Controls", "About"}) {
                ASSERT_TRUE(menu.ClickMenu(std::string("Tabs/") + tab));
                CheckWindow(menu, "UICanvas/MenuWindow", what + " " + tab, screen);
            }
            // The two windows of the controls tab, over the menu.
            for (const char* entry : {"Calibration", "Bindings"}) {
                ASSERT_TRUE(menu.ClickMenu("Tabs/Controls"));
                ASSERT_TRUE(menu.ClickMenu(std::string("Content/Controls/") + entry + "/Open"));
                const std::string window = entry == std::string_view("Calibration")
                                               ? "UICanvas/CalibrationWindow"
                                               : "UICanvas/ControlsWindow";
                CheckWindow(menu, window, what + " " + entry, screen);
                ASSERT_TRUE(menu.Ui().Click(window + "/Panel/Close"));
                menu.Game().Frames(1);
            }
            ASSERT_TRUE(menu.ClickMenu("Tabs/Missions"));
            ASSERT_TRUE(menu.ClickMenu(std::string(MenuGame::kCards) + "DevPolygon/Play"));
            CheckWindow(menu, "UICanvas/GameDifficultyWindow", what + " difficulty", screen);
        }
    }
}

}  // namespace
}  // namespace game
