// The menu's settings tab with its sound sliders, in a window at 16:9 and on a phone held upright
// and sideways, in English and in Russian: every row is on the screen, its caption fits and its
// slider shows the group's level.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/e2e/support/PlayedGame.h"
#include "tests/pictures/support/Picture.h"
#include "tests/pictures/support/PictureGame.h"
#include "tests/pictures/support/TextFits.h"

namespace game::pictures {
namespace {

constexpr std::string_view kSound = "UICanvas/MenuWindow/Content/Settings/Sound/";
constexpr const char* kRows[] = {"Master", "Music", "SoundFx", "UI"};

struct Screen {
    int width;
    int height;
};

TEST(SettingsPictures, TheSoundSlidersSitOnTheScreenWithTheirCaptionsInBothLanguages) {
    for (const Screen screen : {Screen{1280, 720}, Screen{1080, 2340}, Screen{2340, 1080}}) {
        for (const char* language : {"English", "Russian"}) {
            const std::string name = "settings-" + std::to_string(screen.width) + "x" +
                                     std::to_string(screen.height) + "-" + language;
            SCOPED_TRACE(name);
            PictureGame game(language, screen.width, screen.height);
            ASSERT_TRUE(game.Game().Boot());
            ASSERT_TRUE(game.Game().ClickAndStep("UICanvas/MenuWindow/Tabs/Settings"));
            game.Game().Frames(2);
            const Picture picture = game.Photograph(name);
            ASSERT_FALSE(picture.Empty());
            for (const char* row : kRows) {
                const std::string path = std::string(kSound) + row;
                const PixelBox box = game.Box(path);
                EXPECT_FALSE(box.Empty()) << row;
                EXPECT_TRUE(box.x0 >= 0 && box.y0 >= 0 && box.x1 <= screen.width &&
                            box.y1 <= screen.height)
                    << row << " is on the screen";
                EXPECT_TRUE(Fits(game.Game(), path + "/Caption"));
                // The slider's orange fill shows the level.
                const PixelBox fill = game.Box(path + "/Slider/FillArea/Fill");
                EXPECT_GT(picture.Count(fill,
                                        [](const Rgb& c) {
                                            return c.r > 200 && c.g > 120 && c.g < 200 && c.b < 110;
                                        }),
                          fill.Area() / 3)
                    << row << " fill drawn";
            }
        }
    }
}

}  // namespace
}  // namespace game::pictures
