// The menu's settings area with the graphics quality buttons, drawn at 16:9 and on a tall phone
// held upright, in English and in Russian: the three buttons sit side by side on the screen
// beside their heading, each label fits its button and is drawn, and Medium carries the mark.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/pictures/support/PictureGame.h"
#include "tests/pictures/support/TextFits.h"

namespace game::pictures {
namespace {

// A string_view cannot be joined to a string with +, so the test copies it into a std::string
// first.
constexpr std::string_view kArea = "UICanvas/MenuWindow/Content/Settings/";

struct Screen {
    int width;
    int height;
};

TEST(QualitySettingsPictures, TheThreeQualityButtonsShowBesideTheirHeadingInBothLanguages) {
    for (const Screen screen : {Screen{kWidth, kHeight}, Screen{1080, 2340}}) {
        for (const char* language : {"English", "Russian"}) {
            const std::string name = "settings-quality-" + std::to_string(screen.width) + "x" +
                                     std::to_string(screen.height) + "-" + language;
            SCOPED_TRACE(name);
            PictureGame pictures(language, screen.width, screen.height);
            e2e::PlayedGame& game = pictures.Game();
            ASSERT_TRUE(game.Boot());
            // The tab is opened before anything is measured, because the rows belong to its
            // content.
            ASSERT_TRUE(game.ClickAndStep("UICanvas/MenuWindow/Tabs/Settings"));
            game.Frames(2);
            const Picture picture = pictures.Photograph(name);
            ASSERT_FALSE(picture.Empty());

            const std::string area(kArea);
            const PixelBox heading = pictures.Box(area + "QualityHeader");
            EXPECT_FALSE(heading.Empty()) << "the heading shows";
            EXPECT_TRUE(Fits(game, area + "QualityHeader"));
            // Still empty for Low, which therefore skips the comparison with a neighbour. Medium
            // is then compared with Low, and High with Medium.
            PixelBox previous;
            for (const char* button : {"Low", "Medium", "High"}) {
                SCOPED_TRACE(button);
                const std::string path = area + "Quality/" + button;
                const PixelBox box = pictures.Box(path);
                ASSERT_FALSE(box.Empty());
                EXPECT_TRUE(box.x0 >= 0 && box.y0 >= 0 && box.x1 <= screen.width &&
                            box.y1 <= screen.height)
                    << "on the screen";
                EXPECT_GE(box.x0, heading.x1) << "beside the heading";
                // The two vertical spans must overlap, not match: a heading at rows 100 to 140
                // accepts a button at 130 to 190, but not one starting at 140.
                EXPECT_TRUE(box.y0 < heading.y1 && heading.y0 < box.y1) << "on its line";
                if (!previous.Empty()) {
                    // Touching is allowed: if the last button ends at 300, this one may start at
                    // 300. The tops must be equal to the pixel.
                    EXPECT_GE(box.x0, previous.x1) << "beside the one before, not over it";
                    EXPECT_EQ(box.y0, previous.y0);
                }
                previous = box;
                EXPECT_TRUE(Fits(game, path + "/Label"));
                // Near-white pixels must exceed a two-hundredth of the button: a 200 by 60 box has
                // 12000 pixels and needs more than 60. The division drops the remainder, so a box
                // under 200 pixels still needs one.
                EXPECT_GT(
                    picture.Count(box,
                                  [](const Rgb& c) { return c.r > 200 && c.g > 200 && c.b > 200; }),
                    box.Area() / 200)
                    << "its label is drawn";
                // Wrapped in a string_view so that the characters are compared, not the pointers.
                const bool marked = std::string_view(button) == "Medium";
                // The mark has to exist under all three buttons; what differs is whether it is
                // active, so a missing object fails instead of passing as unmarked.
                const engine::GameObject* mark = game.Ui().Find(path + "/Mark");
                ASSERT_NE(mark, nullptr);
                EXPECT_EQ(mark->ActiveInHierarchy(), marked) << "only Medium carries the mark";
                if (marked) {
                    const PixelBox bar = pictures.Box(path + "/Mark/Bar");
                    // The limit on blue keeps white pixels from counting as orange. More than half
                    // the bar must match, so a 40 by 6 bar needs over 120 pixels.
                    EXPECT_GT(
                        picture.Count(
                            bar, [](const Rgb& c) { return c.r > 200 && c.g > 130 && c.b < 90; }),
                        bar.Area() / 2)
                        << "the orange bar is drawn";
                }
            }
        }
    }
}

}  // namespace
}  // namespace game::pictures
