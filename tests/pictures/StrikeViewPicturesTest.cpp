// Through the strike drone's camera in DevPolygon with the strike HUD on top, once with the
// pixelation and 4:3 switches off and once with both on.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "game/drones/Pixelation.h"
#include "game/drones/StrikeDroneSpawnPoint.h"
#include "tests/pictures/support/PictureGame.h"
#include "tests/pictures/support/StrikeFlight.h"
#include "tests/pictures/support/Targets.h"

namespace game::pictures {
namespace {

struct StrikeShot {
    Picture picture;
    glm::vec2 blockCount{0.0f};  // the pixelation grid the drone's camera used, 0 when off
    PixelBox leftStick;
    PixelBox topBar;
    int sticksTop = 0;  // the highest edge of the sticks and their handles
};

StrikeShot Shoot(SetupBool pixelationAnd4by3) {
    StrikeShot shot;
    PictureGame pictures;
    e2e::PlayedGame& game = pictures.Game();
    EXPECT_TRUE(game.Boot());
    EXPECT_TRUE(game.EnterMission("DevPolygon", "Easy"));
    game.Get<IDroneSetupService>()->SetVisualSettings(pixelationAnd4by3, pixelationAnd4by3,
                                                      SetupBool::Off);
    const auto points = game.Live<StrikeDroneSpawnPoint>();
    EnemyBase* truck =
        points.empty() ? nullptr
                       : NearestEnemy(game, "Truck", points.front()->GetTransform().GetPosition());
    if (truck == nullptr) {
        ADD_FAILURE() << "no truck in DevPolygon";
        return shot;
    }
    int frames = 0;
    EXPECT_TRUE(LaunchAndFlyUntil(
        game, [truck] { return truck->GetTransform().GetPosition(); },
        [&frames](const IDrone&) { return ++frames > 45; }));
    const bool on = pixelationAnd4by3 == SetupBool::On;
    shot.picture = pictures.Photograph(on ? "strike-view-pixelated-4by3" : "strike-view-plain");
    if (const IDrone* drone = game.Get<IDroneSpawnerService>()->GetStrikeDrone()) {
        const auto* effect =
            drone->GetTransform().GetGameObject().GetComponentInChildren<Pixelation>();
        if (effect != nullptr && effect->IsEnabled() && effect->GetMaterial() != nullptr) {
            shot.blockCount = glm::vec2(effect->GetMaterial()->GetVector("BlockCount"));
        }
    }
    const std::string hud(e2e::PlayedGame::kStrikeHud);
    shot.leftStick = pictures.Box(hud + "LeftJoystick/Background");
    shot.topBar = pictures.Box(hud + "TopBar");
    shot.sticksTop = kHeight;
    for (const char* part : {"LeftJoystick/Background", "LeftJoystick/Background/Handle",
                             "RightJoystick/Background", "RightJoystick/Background/Handle"}) {
        const PixelBox box = pictures.Box(hud + part);
        shot.sticksTop = box.Empty() ? shot.sticksTop : std::min(shot.sticksTop, box.y0);
    }
    return shot;
}

// Neighbouring pixel pairs of `region` that lie in one block of a `blocks` grid laid over
// `view` (blocks counted from the bottom-left, as the shader does) but differ in colour.
int MixedPairsInBlocks(const Picture& picture, const PixelBox& view, glm::vec2 blocks,
                       const PixelBox& region) {
    auto block = [&](int x, int y) {
        const float u = (static_cast<float>(x - view.x0) + 0.5f) / static_cast<float>(view.Width());
        const float v =
            (static_cast<float>(view.y1 - 1 - y) + 0.5f) / static_cast<float>(view.Height());
        return glm::ivec2(static_cast<int>(std::floor(u * blocks.x)),
                          static_cast<int>(std::floor(v * blocks.y)));
    };
    int mixed = 0;
    for (int y = region.y0; y + 1 < region.y1; ++y) {
        for (int x = region.x0; x + 1 < region.x1; ++x) {
            const Rgb c = picture.At(x, y);
            for (const glm::ivec2 next : {glm::ivec2(x + 1, y), glm::ivec2(x, y + 1)}) {
                const Rgb n = picture.At(next.x, next.y);
                if (block(x, y) == block(next.x, next.y) && !Near(c, n, 0)) {
                    ++mixed;
                }
            }
        }
    }
    return mixed;
}

TEST(StrikeViewPictures, PixelationMakesUniformBlocksAnd4by3LeavesBlackBars) {
    const StrikeShot plain = Shoot(SetupBool::Off);
    const StrikeShot styled = Shoot(SetupBool::On);
    ASSERT_FALSE(plain.picture.Empty());
    ASSERT_FALSE(styled.picture.Empty());

    // The HUD over the camera picture: the stick's ring and the top bar are on screen.
    for (const StrikeShot* shot : {&plain, &styled}) {
        ASSERT_FALSE(shot->leftStick.Empty());
        ASSERT_FALSE(shot->topBar.Empty());
        EXPECT_GT(
            shot->picture.Count(shot->leftStick,
                                [](const Rgb& c) { return c.r > 180 && c.g > 180 && c.b > 170; }),
            // The ring is see-through: over a bright crown it reads a little less light.
            shot->leftStick.Area() / 12)
            << "the light ring and handle of the left stick";
    }

    // Plain: the world fills the screen to its edges, sharp.
    const Picture& a = plain.picture;
    EXPECT_EQ(plain.blockCount, glm::vec2(0.0f)) << "no pixelation";
    EXPECT_GT(a.DistinctColours({0, 0, 120, kHeight}), 8u) << "the world reaches the left edge";
    EXPECT_GT(a.DistinctColours({kWidth - 120, 0, kWidth, kHeight}), 8u);

    // 4:3: a centred band of three quarters of the width, black beside it.
    const Picture& b = styled.picture;
    const PixelBox left{0, 0, kWidth / 8, kHeight};
    const PixelBox right{kWidth - kWidth / 8, 0, kWidth, kHeight};
    const auto black = [](const Rgb& c) { return Near(c, {0, 0, 0}, 0); };
    EXPECT_EQ(b.Count(left, black), left.Area()) << "a black bar on the left";
    EXPECT_EQ(b.Count(right, black), right.Area()) << "a black bar on the right";
    const PixelBox band{kWidth / 8, 0, kWidth - kWidth / 8, kHeight};
    EXPECT_GT(b.DistinctColours(band), 8u);
    EXPECT_GE(styled.topBar.x0, band.x0) << "the HUD follows the band";
    EXPECT_LE(styled.topBar.x1, band.x1);

    // Pixelation: the grid the camera used has 400 blocks across the band and square blocks;
    // in the world between the HUD's top bar and its sticks every block is one colour, which
    // the same grid over the plain picture is not.
    ASSERT_GT(styled.blockCount.x, 0.0f) << "the drone camera's pixelation is on";
    EXPECT_FLOAT_EQ(styled.blockCount.x, 400.0f);
    EXPECT_NEAR(styled.blockCount.y, 300.0f, 0.01f);
    const PixelBox world{band.x0 + 40, styled.topBar.y1 + 60, band.x1 - 40, styled.sticksTop - 10};
    ASSERT_GT(world.Area(), 100000);
    EXPECT_EQ(MixedPairsInBlocks(b, band, styled.blockCount, world), 0);
    EXPECT_GT(MixedPairsInBlocks(a, band, styled.blockCount, world), 200)
        << "the plain picture has detail inside the blocks";
    EXPECT_GT(b.DistinctColours(world), 8u) << "blocks of many colours, not one flat fill";
}

}  // namespace
}  // namespace game::pictures
