// The notice (toast) over the menu and the pause window over a mission, drawn in a window at
// 16:9 and on a tall phone held upright, in English and in Russian: each sits on the screen, its
// texts fit their rectangles and are drawn.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/RenderModule.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "framework/services/FormatArg.h"
#include "game/core/IUIService.h"
#include "game/ui/Toast.h"
#include "tests/e2e/support/PlayedGame.h"
#include "tests/pictures/support/Picture.h"
#include "tests/pictures/support/PictureGame.h"
#include "tests/support/TempDir.h"

namespace game::pictures {
namespace {

// Drives a whole game through one screen size and one language at a time, puts up a piece of
// interface, and checks it by geometry and by pixels. SizedGame starts the game at a given size
// and keeps that size, because turning widget rectangles into picture boxes and testing them
// against the edges both need it. Each test builds a fresh game for every pair of screen and
// language, boots it, opens the widget, runs two frames, and only then photographs and measures.
struct Screen {
    int width;
    int height;
};

// The game in an offscreen window of the given size, with the unclipped place of a widget so a
// panel reaching past the screen's edge shows.
class SizedGame : public PictureGame {
public:
    SizedGame(Screen screen, std::string_view language)
        : PictureGame(language, screen.width, screen.height), _screen(screen) {}

    // The widget's place in the picture (top-left origin); empty when it has none.
    PixelBox Box(std::string_view path) {
        // A missing widget and one that yields no screen rectangle both come back as an empty box,
        // which OnScreen refuses, so a wrong path fails the test.
        const auto* rect = Game().Ui().Find<engine::ui::RectTransform>(path);
        engine::Rect r;
        if (rect == nullptr || !rect->GetScreenRect(r)) {
            return {};
        }
        // The screen rectangle counts y upwards from the bottom, the picture downwards from the
        // top, so the top edge is h - y - height. On a 720 high screen, y 20 and height 100 give
        // rows 600 to 700.
        const auto h = static_cast<float>(_screen.height);
        return {
            static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(h - r.y - r.height)),
            static_cast<int>(std::lround(r.x + r.width)), static_cast<int>(std::lround(h - r.y))};
    }

    // The far edges lie one past the last pixel, so a box ending exactly at the width or height is
    // still on the screen.
    bool OnScreen(const PixelBox& box) const {
        return !box.Empty() && box.x0 >= 0 && box.y0 >= 0 && box.x1 <= _screen.width &&
               box.y1 <= _screen.height;
    }

    // The label's text fits its rectangle.
    ::testing::AssertionResult Fits(std::string_view path) {
        auto* text = Game().Ui().Find<engine::ui::Text>(path);
        if (text == nullptr) {
            return ::testing::AssertionFailure() << "no label at " << path;
        }
        // The text is laid out at its rectangle's own size and the extent it takes is compared
        // with that size. Half a unit of excess is allowed on each axis, so rounding in the layout
        // does not count as overflow.
        const glm::vec2 size = text->GetRectTransform()->GetSize();
        const glm::vec2 extent = text->Layout(size).Extent();
        if (extent.x > size.x + 0.5f || extent.y > size.y + 0.5f) {
            return ::testing::AssertionFailure()
                   << "'" << text->GetText() << "' needs " << extent.x << " x " << extent.y
                   << ", has " << size.x << " x " << size.y;
        }
        return ::testing::AssertionSuccess();
    }

private:
    Screen _screen;
};

// Counts near-white pixels: all three channels must exceed 200, so a strongly coloured pixel does
// not count.
int BrightPixels(const Picture& picture, const PixelBox& box) {
    return picture.Count(box, [](const Rgb& c) { return c.r > 200 && c.g > 200 && c.b > 200; });
}

// Gives names such as "toast-1280x720-English". Size and language are both in it, so the pictures
// of one test do not share a name, and a failure's trace names its picture.
std::string Name(std::string_view what, Screen screen, std::string_view language) {
    return std::string(what) + "-" + std::to_string(screen.width) + "x" +
           std::to_string(screen.height) + "-" + std::string(language);
}

constexpr Screen kScreens[] = {{1280, 720}, {1080, 2340}};
constexpr const char* kLanguages[] = {"English", "Russian"};

// A failed ASSERT leaves the whole test and skips the remaining pairs, while a failed EXPECT lets
// them run.
TEST(FlowPictures, TheNoticeSitsOnTopOfTheMenuWithItsWholeTextInBothLanguages) {
    for (const Screen screen : kScreens) {
        for (const char* language : kLanguages) {
            const std::string name = Name("toast", screen, language);
            SCOPED_TRACE(name);
            SizedGame game(screen, language);
            ASSERT_TRUE(game.Game().Boot());
            auto* ui = game.Game().Get<IUIService>();
            ASSERT_NE(ui, nullptr);
            // The longest notice: a link with its address.
            const norix::FormatArg address("https://t.me/sortie_game_channel");
            // The span views the single local argument, which lives to the end of this pass,
            // beyond the frames that draw the notice.
            ui->ShowToast("LinkNotOpened", std::span<const norix::FormatArg>(&address, 1));
            game.Game().Frames(2);
            const Picture picture = game.Photograph(name);
            ASSERT_FALSE(picture.Empty());
            const PixelBox panel = game.Box("Toast/Panel");
            EXPECT_TRUE(game.OnScreen(panel)) << "the notice stays on the screen";
            EXPECT_TRUE(game.Fits("Toast/Panel/Text"));
            // More than one pixel in a hundred must be bright: a panel of 400 by 100 has 40,000
            // pixels, so at least 401 are needed.
            EXPECT_GT(BrightPixels(picture, panel), panel.Area() / 100) << "its text is drawn";
        }
    }
}

TEST(FlowPictures, ThePauseWindowCoversTheMissionWithFourButtonsThatFitInBothLanguages) {
    for (const Screen screen : kScreens) {
        for (const char* language : kLanguages) {
            const std::string name = Name("pause", screen, language);
            SCOPED_TRACE(name);
            SizedGame game(screen, language);
            ASSERT_TRUE(game.Game().Boot());
            // The mission is entered before the window is created, so the window is measured over
            // a running mission and not over the menu.
            ASSERT_TRUE(game.Game().EnterMission("DevPolygon", "Easy"));
            auto* ui = game.Game().Get<IUIService>();
            ASSERT_NE(ui, nullptr);
            ui->CreateWindow(WindowId::PauseWindow);
            game.Game().Frames(2);
            const Picture picture = game.Photograph(name);
            ASSERT_FALSE(picture.Empty());
            const PixelBox panel = game.Box("UICanvas/PauseWindow/Panel");
            EXPECT_TRUE(game.OnScreen(panel));
            EXPECT_TRUE(game.Fits("UICanvas/PauseWindow/Panel/Title"));
            for (const char* button : {"Resume", "DroneSetup", "EndMission", "QuitGame"}) {
                const std::string path = std::string("UICanvas/PauseWindow/Panel/") + button;
                const PixelBox box = game.Box(path);
                // Touching the panel's edge counts as inside. This is checked apart from the
                // label, since a label can fit a button that itself sticks out of the panel.
                EXPECT_TRUE(box.x0 >= panel.x0 && box.x1 <= panel.x1 && box.y0 >= panel.y0 &&
                            box.y1 <= panel.y1)
                    << button << " inside the panel";
                EXPECT_TRUE(game.Fits(path + "/Label")) << button;
            }
        }
    }
}

}  // namespace
}  // namespace game::pictures
