// The Acro rates graph of the set-up window as a player sees it: empty under Classic, the three
// curves in their colours once a preset is chosen, the quicker preset reaching higher, in both
// languages and on a phone held upright.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>

#include "tests/e2e/support/MissionPilot.h"
#include "tests/pictures/support/PictureGame.h"

namespace game::pictures {
namespace {

constexpr std::string_view kWindow = "UICanvas/DroneSetupWindow/";

std::string Window(std::string_view rest) {
    return std::string(kWindow) + std::string(rest);
}

// The roll curve's colour (drawn on top of the others).
bool RollColour(const Rgb& c) {
    return c.r > 200 && c.g > 80 && c.g < 150 && c.b < 120;
}
bool PitchColour(const Rgb& c) {
    return c.g > 170 && c.r < 150 && c.b < 150;
}

struct GraphShots {
    Picture classic;
    Picture gentle;
    Picture race;
    PixelBox graph;
};

// The highest row (smallest y) of the box that holds a pixel of `colour`; the box's bottom if none.
int Top(const Picture& picture, const PixelBox& box, bool (*colour)(const Rgb&)) {
    for (int y = box.y0; y < box.y1; ++y) {
        for (int x = box.x0; x < box.x1; ++x) {
            if (colour(picture.At(x, y))) {
                return y;
            }
        }
    }
    return box.y1;
}

GraphShots Shoot(std::string_view language, int width, int height) {
    GraphShots shots;
    PictureGame pictures(language, width, height);
    e2e::PlayedGame& game = pictures.Game();
    EXPECT_TRUE(game.Boot());
    EXPECT_TRUE(game.EnterMission("DevPolygon", "Easy"));
    e2e::MissionPilot pilot(game);
    EXPECT_TRUE(game.ClickAndStep(pilot.Hud("FullInterface/Interface/Buttons/SetUp")));
    game.Frames(2);
    const std::string suffix = fmt::format("-{}-{}x{}", language, width, height);
    shots.graph = pictures.Box(Window("Panel/RateGraph/Curves"));
    shots.classic = pictures.Photograph("rates-classic" + suffix);
    EXPECT_TRUE(game.ClickAndStep(Window("Panel/Rows/Rates/Next")));
    game.Frames(1);
    shots.gentle = pictures.Photograph("rates-gentle" + suffix);
    EXPECT_TRUE(game.ClickAndStep(Window("Panel/Rows/Rates/Next")));
    EXPECT_TRUE(game.ClickAndStep(Window("Panel/Rows/Rates/Next")));
    game.Frames(1);
    shots.race = pictures.Photograph("rates-race" + suffix);
    EXPECT_TRUE(game.ClickAndStep(Window("Panel/Cancel")));
    return shots;
}

TEST(RateGraphPictures, ThePresetsCurvesShowInTheirColoursAndTheQuickerOneRisesHigher) {
    struct Screen {
        const char* language;
        int width, height;
    };
    const Screen screens[] = {
        {"English", kWidth, kHeight}, {"Russian", kWidth, kHeight}, {"English", 1080, 2340}};
    for (const Screen& s : screens) {
        SCOPED_TRACE(fmt::format("{} {}x{}", s.language, s.width, s.height));
        const GraphShots shots = Shoot(s.language, s.width, s.height);
        ASSERT_FALSE(shots.classic.Empty());
        ASSERT_FALSE(shots.race.Empty());
        const PixelBox& graph = shots.graph;
        ASSERT_GT(graph.Width(), 80) << "the graph is big enough to read";
        ASSERT_GT(graph.Height(), 40);
        EXPECT_EQ(shots.classic.Count(graph, RollColour), 0) << "Classic has no curves";
        EXPECT_GT(shots.gentle.Count(graph, RollColour), graph.Width())
            << "a line about the graph's width";
        EXPECT_GT(shots.race.Count(graph, RollColour), graph.Width());
        // Roll and pitch share their curve in every preset, so pitch hides under roll.
        EXPECT_LT(shots.race.Count(graph, PitchColour), shots.race.Count(graph, RollColour) / 2);
        const int gentleTop = Top(shots.gentle, graph, RollColour);
        const int raceTop = Top(shots.race, graph, RollColour);
        EXPECT_LT(raceTop + graph.Height() / 8, gentleTop)
            << "the race preset turns much faster at a full stick";
    }
}

}  // namespace
}  // namespace game::pictures
