// The training ground's prompt as a player sees it: over the scout view before the first launch
// and over the strike view in flight, in English on a desktop and in Russian on an upright
// phone. It lies inside the picture, shows its text, and keeps clear of the HUDs' read-outs and
// buttons.

#include <gtest/gtest.h>

#include <string>

#include "tests/pictures/support/PictureGame.h"

namespace game::pictures {
namespace {

constexpr std::string_view kPrompt = "UICanvas/TrainingPrompt";
constexpr std::string_view kScout = "UICanvas/ScoutDroneHud/FullInterface/";
constexpr std::string_view kStrike = "UICanvas/StrikeDroneHud/";

bool Inside(const PixelBox& box, int width, int height) {
    return box.x1 > box.x0 && box.y1 > box.y0 && box.x0 >= 0 && box.y0 >= 0 && box.x1 <= width &&
           box.y1 <= height;
}

bool Overlap(const PixelBox& a, const PixelBox& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

TEST(TrainingPromptPictures, ShowsOverBothViewsClearOfTheHuds) {
    struct Case {
        int width;
        int height;
        const char* language;
    };
    for (const Case c : {Case{1280, 720, "English"}, Case{1080, 2340, "Russian"}}) {
        const std::string size = std::to_string(c.width) + "x" + std::to_string(c.height);
        SCOPED_TRACE(size);
        PictureGame pictures(c.language, c.width, c.height);
        e2e::PlayedGame& game = pictures.Game();
        ASSERT_TRUE(game.Boot());
        ASSERT_TRUE(game.EnterMission("LearningCenter", "Normal"));
        game.Frames(5);

        const Picture scout =
            pictures.Photograph("TrainingPrompt_Scout_" + size + "_" + c.language);
        ASSERT_FALSE(scout.Empty());
        const PixelBox prompt = pictures.Box(kPrompt);
        EXPECT_TRUE(Inside(prompt, c.width, c.height)) << "the prompt lies inside the picture";
        EXPECT_GT(scout.DistinctColours(prompt), 2u) << "the prompt shows its text";
        for (const char* widget : {"GameInfo", "ArsenalInfo", "MissionInfo", "Interface/Buttons"}) {
            EXPECT_FALSE(Overlap(prompt, pictures.Box(std::string(kScout) + widget))) << widget;
        }

        ASSERT_TRUE(game.ClickAndStep(std::string(kScout) + "Interface/Buttons/Launch"));
        ASSERT_TRUE(game.StepUntil([&] { return game.Shown(std::string(kStrike)); }));
        game.Frames(10);
        const Picture strike =
            pictures.Photograph("TrainingPrompt_Strike_" + size + "_" + c.language);
        ASSERT_FALSE(strike.Empty());
        const PixelBox flying = pictures.Box(kPrompt);
        EXPECT_TRUE(Inside(flying, c.width, c.height));
        EXPECT_GT(strike.DistinctColours(flying), 2u) << "the prompt shows over the strike HUD";
        for (const char* widget : {"TopBar", "Warnings", "LeftJoystick/Background",
                                   "RightJoystick/Background", "Battery"}) {
            EXPECT_FALSE(Overlap(flying, pictures.Box(std::string(kStrike) + widget))) << widget;
        }
    }
}

}  // namespace
}  // namespace game::pictures
