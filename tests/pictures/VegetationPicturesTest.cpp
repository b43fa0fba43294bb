// The scattered woods, bushes, rocks and grass of DevPolygon as the scout drone sees them as
// the mission opens: thousands of copies, drawn instanced, add only a handful of draw calls
// to the frame; without them the same frame has none.

#include <gtest/gtest.h>

#include <iostream>

#include "engine/render/RenderModule.h"
#include "engine/render/Vegetation.h"
#include "tests/pictures/support/PictureGame.h"

namespace game::pictures {
namespace {

TEST(VegetationPictures, ThousandsOfCopiesInTheScoutViewCostAHandfulOfDrawCalls) {
    PictureGame pictures;
    e2e::PlayedGame& game = pictures.Game();
    ASSERT_TRUE(game.Boot());
    ASSERT_TRUE(game.EnterMission("DevPolygon", "Easy"));
    const auto vegetation = game.Live<engine::Vegetation>();
    ASSERT_EQ(vegetation.size(), 1u) << "DevPolygon should have its vegetation";
    auto* render = game.Engine().Module<engine::RenderModule>();
    ASSERT_NE(render, nullptr);
    game.Frames(3);
    const engine::RenderStats with = render->StatsLastFrame();
    pictures.Photograph("vegetation-scout-view");

    vegetation.front()->SetEnabled(false);
    game.Frames(1);
    const engine::RenderStats without = render->StatsLastFrame();
    pictures.Photograph("vegetation-scout-view-bare");
    std::cout << "scout view with vegetation: " << with.drawCalls << " draw calls, "
              << with.instances << " copies, " << with.triangles
              << " triangles; without: " << without.drawCalls << " draw calls, "
              << without.triangles << " triangles\n";

    EXPECT_GE(with.instances, 1000) << "the scout view should show thousands of copies";
    EXPECT_EQ(without.instances, 0);
    // Six kinds of one part or a few, a run of cells each, and their shadows.
    EXPECT_LE(with.drawCalls - without.drawCalls, 80)
        << "the copies should be drawn a run of cells at a time, not one by one";
    EXPECT_GT(with.triangles, without.triangles);
}

}  // namespace
}  // namespace game::pictures
