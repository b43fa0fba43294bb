// The scattered woods, bushes, rocks and grass of DevPolygon as the scout drone sees them as
// the mission opens and as a strike drone flying low towards a truck sees them: thousands of
// copies, drawn instanced, add only a handful of draw calls to the frame.

#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include "engine/render/RenderModule.h"
#include "engine/render/Vegetation.h"
#include "game/drones/StrikeDroneSpawnPoint.h"
#include "tests/pictures/support/PictureGame.h"
#include "tests/pictures/support/StrikeFlight.h"
#include "tests/pictures/support/Targets.h"

namespace game::pictures {
namespace {

struct Frame {
    engine::RenderStats with;
    engine::RenderStats without;
};

// The frame's figures with the vegetation drawn and, one frame later, without it.
Frame WithAndWithout(PictureGame& pictures, engine::Vegetation& vegetation,
                     const std::string& name) {
    e2e::PlayedGame& game = pictures.Game();
    auto* render = game.Engine().Module<engine::RenderModule>();
    Frame frame;
    vegetation.SetEnabled(true);
    game.Frames(1);
    frame.with = render->StatsLastFrame();
    pictures.Photograph(name);
    vegetation.SetEnabled(false);
    game.Frames(1);
    frame.without = render->StatsLastFrame();
    pictures.Photograph(name + "-bare");
    vegetation.SetEnabled(true);
    std::cout << name << ": " << frame.with.drawCalls << " draw calls, " << frame.with.instances
              << " copies, " << frame.with.triangles
              << " triangles; without: " << frame.without.drawCalls << " draw calls, "
              << frame.without.triangles << " triangles\n";
    return frame;
}

TEST(VegetationPictures, ThousandsOfCopiesCostAHandfulOfDrawCallsInTheScoutAndStrikeViews) {
    PictureGame pictures;
    e2e::PlayedGame& game = pictures.Game();
    ASSERT_TRUE(game.Boot());
    ASSERT_TRUE(game.EnterMission("DevPolygon", "Easy"));
    const auto vegetation = game.Live<engine::Vegetation>();
    ASSERT_EQ(vegetation.size(), 1u) << "DevPolygon should have its vegetation";
    game.Frames(3);
    const Frame scout = WithAndWithout(pictures, *vegetation.front(), "vegetation-scout-view");

    const auto points = game.Live<StrikeDroneSpawnPoint>();
    ASSERT_FALSE(points.empty());
    EnemyBase* truck = NearestEnemy(game, "Truck", points.front()->GetTransform().GetPosition());
    ASSERT_NE(truck, nullptr);
    int frames = 0;
    ASSERT_TRUE(LaunchAndFlyUntil(
        game, [truck] { return truck->GetTransform().GetPosition(); },
        [&frames](const IDrone&) { return ++frames > 45; }));
    const Frame strike = WithAndWithout(pictures, *vegetation.front(), "vegetation-strike-view");

    EXPECT_GE(scout.with.instances, 200) << "the scout view should look over woods";
    EXPECT_GE(strike.with.instances, 1000) << "the strike view should fly over grass and trees";
    for (const Frame* frame : {&scout, &strike}) {
        EXPECT_EQ(frame->without.instances, 0);
        EXPECT_GT(frame->with.triangles, frame->without.triangles);
        // Six kinds, a run of visible cells each, and the near ones' shadows: tens of calls for
        // thousands of copies.
        EXPECT_LE(frame->with.drawCalls - frame->without.drawCalls, 80)
            << "copies should be drawn a run of cells at a time, not one by one";
    }
}

}  // namespace
}  // namespace game::pictures
