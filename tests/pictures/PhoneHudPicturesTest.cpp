// Both HUDs drawn on a phone: the scout HUD upright in Russian with its banner, the strike HUD
// upright in Russian and sideways in English. Every button of the scout HUD lies inside the picture
// and shows.

#include <gtest/gtest.h>

#include <string>

#include "engine/sdk/AdSize.h"
#include "framework/sdk/ICasService.h"
#include "tests/pictures/support/PictureGame.h"

namespace game::pictures {
namespace {

// The trailing slash lets a button's path be appended directly. Both tests use it, one to measure
// the buttons, the other to press Launch.
constexpr std::string_view kScout = "UICanvas/ScoutDroneHud/FullInterface/";

// The far edges x1 and y1 are exclusive, so a box from 1000 to 1080 fits a picture 1080 wide and
// one ending at 1081 does not. The first two comparisons turn down an empty box, which at 0,0
// would otherwise pass the bounds.
bool Inside(const PixelBox& box, int width, int height) {
    return box.x1 > box.x0 && box.y1 > box.y0 && box.x0 >= 0 && box.y0 >= 0 && box.x1 <= width &&
           box.y1 <= height;
}

TEST(PhoneHudPictures, TheScoutHudUprightInRussianShowsEveryButtonAndTheBanner) {
    constexpr int kPhoneWidth = 1080;
    constexpr int kPhoneHeight = 2340;
    PictureGame pictures("Russian", kPhoneWidth, kPhoneHeight);
    e2e::PlayedGame& game = pictures.Game();
    ASSERT_TRUE(game.Boot());
    ASSERT_TRUE(game.EnterMission("DevPolygon", "Easy"));
    auto* cas = game.Get<norix::ICasService>();
    ASSERT_NE(cas, nullptr);
    // The banner is awaited before the photograph, and a wait that fails ends the test here.
    ASSERT_TRUE(game.StepUntil([cas] { return cas->BannerAdIsReady(); }));
    game.Frames(3);
    const Picture shot = pictures.Photograph("ScoutHud_1080x2340_Russian");
    ASSERT_FALSE(shot.Empty());
    for (const char* button : {"EndMission", "SetUp", "Launch", "ExtraDrone"}) {
        const std::string path = std::string(kScout) + "Interface/Buttons/" + button;
        // Measured with no frame stepped since the photograph, so the box and the pixels belong to
        // the same layout.
        const PixelBox box = pictures.Box(path);
        EXPECT_TRUE(Inside(pictures.Box(path), kPhoneWidth, kPhoneHeight))
            << button << " lies inside the upright picture";
        // A flat fill is one colour, so at least three are needed to pass.
        EXPECT_GT(shot.DistinctColours(box), 2u) << button << " shows its label";
    }
    // The object's name ends in the enum value's text. Only the banner's place is checked, not its
    // pixels.
    const PixelBox banner = pictures.Box(
        "HouseAds/Banner" + std::string(engine::EnumToString(engine::sdk::AdSize::Banner)));
    EXPECT_TRUE(Inside(banner, kPhoneWidth, kPhoneHeight)) << "the banner is on screen";
}

TEST(PhoneHudPictures, TheStrikeHudFitsAPhoneUprightAndSideways) {
    struct Case {
        int width;
        int height;
        const char* language;
        const char* movement;
    };
    for (const Case c :
         {Case{1080, 2340, "Russian", "Простой"}, Case{2340, 1080, "English", "Casual"}}) {
        const std::string name = "StrikeHud_" + std::to_string(c.width) + "x" +
                                 std::to_string(c.height) + "_" + c.language;
        SCOPED_TRACE(name);
        // Language and size are fixed at construction, so each case boots a game of its own.
        PictureGame pictures(c.language, c.width, c.height);
        e2e::PlayedGame& game = pictures.Game();
        ASSERT_TRUE(game.Boot());
        ASSERT_TRUE(game.EnterMission("DevPolygon", "Easy"));
        ASSERT_TRUE(game.ClickAndStep(std::string(kScout) + "Interface/Buttons/Launch"));
        // Launch is pressed on the scout HUD, and the game is stepped until the strike HUD shows
        // before anything is measured.
        ASSERT_TRUE(game.StepUntil([&] { return game.Shown("UICanvas/StrikeDroneHud"); }));
        game.Frames(10);
        const Picture shot = pictures.Photograph(name);
        ASSERT_FALSE(shot.Empty());
        // The exact text ties the label to the case's language.
        EXPECT_EQ(game.Label("UICanvas/StrikeDroneHud/TopBar/Movement"), c.movement);
        for (const char* label : {"TopBar/Movement", "TopBar/Speed", "TopBar/Altitude"}) {
            const PixelBox box = pictures.Box(std::string("UICanvas/StrikeDroneHud/") + label);
            EXPECT_TRUE(Inside(box, c.width, c.height)) << label;
            EXPECT_GT(shot.DistinctColours(box), 2u) << label << " is drawn";
        }
    }
}

}  // namespace
}  // namespace game::pictures
