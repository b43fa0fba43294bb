// What the renderer puts on the screen, photographed through `--screenshot` from small scenes
// of their own (tests/data/render): viewports, culling masks, depth order, textures, the
// after-render image effects with named shader uniforms, and a camera's picture in the UI.

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/ProgramRun.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::testing::Image;
using engine::testing::kOffscreen;
using engine::testing::Outcome;
using engine::testing::Start;

struct Picture {
    Outcome run;
    Image image;
};

Picture Photograph(const std::string& scene, const engine::testing::TempDir& dir) {
    const fs::path shot = dir.Path() / (scene + ".png");
    Picture picture;
    picture.run =
        Start({"--assets", std::string(SORTIE_TEST_DATA) + "/render", "--scene", scene, "--frames",
               "3", "--screenshot", shot.string(), "--data-dir", (dir.Path() / "data").string()},
              kOffscreen, dir.Path());
    picture.image = Image::Load(shot);
    return picture;
}

void ExpectColour(const Image& image, int x, int y, int r, int g, int b, const char* what) {
    const unsigned char* p = image.At(x, y);
    EXPECT_NEAR(p[0], r, 2) << what << " at " << x << "," << y;
    EXPECT_NEAR(p[1], g, 2) << what << " at " << x << "," << y;
    EXPECT_NEAR(p[2], b, 2) << what << " at " << x << "," << y;
}

TEST(RenderedPictures, CamerasDrawTheirViewportsWithMasksTexturesAndEffects) {
    engine::testing::TempDir dir;
    const Picture picture = Photograph("Viewports", dir);
    ASSERT_EQ(picture.run.status, 0) << picture.run.err;
    const Image& image = picture.image;
    ASSERT_EQ(image.width, 1280);

    // Left half: background (0.2, 0.4, 0.6) through the inverting effect; the box on layer 5
    // in front of the camera is masked out, the green box on layer 0 shows, inverted.
    ExpectColour(image, 320, 360, 204, 153, 102, "inverted background where the masked box is");
    ExpectColour(image, 600, 50, 204, 153, 102, "inverted background near the viewport edge");
    ExpectColour(image, 120, 360, 255, 0, 255, "the unlit green box, inverted");

    // Right half: the camera with a shader that does not compile passes its image unchanged,
    // a textured checker floor seen from above.
    int light = 0;
    int dark = 0;
    for (int y = 0; y < image.height; y += 4) {
        for (int x = 660; x < image.width; x += 4) {
            const unsigned char* p = image.At(x, y);
            light += p[0] > 230 && p[1] > 230 && p[2] > 230;
            dark += p[0] < 40 && p[1] < 40 && p[2] < 40;
        }
    }
    EXPECT_GT(light, 5000) << "white checker squares";
    EXPECT_GT(dark, 5000) << "dark checker squares";
    EXPECT_NE(picture.run.err.find("does not compile"), std::string::npos)
        << "the broken shader is reported: " << picture.run.err;
}

TEST(RenderedPictures, PixelationDrawsUniformBlocksOfTheNamedGrid) {
    engine::testing::TempDir dir;
    const Picture picture = Photograph("Pixelate", dir);
    ASSERT_EQ(picture.run.status, 0) << picture.run.err;
    const Image& image = picture.image;
    ASSERT_EQ(image.width, 1280);
    ASSERT_EQ(image.height, 720);
    // "BlockCount" (16, 9) on 1280 x 720: blocks of 80 x 80 pixels, each one colour.
    constexpr int kBlock = 80;
    int mixedBlocks = 0;
    std::set<std::uint32_t> colours;
    for (int by = 0; by < 9; ++by) {
        for (int bx = 0; bx < 16; ++bx) {
            const unsigned char* first = image.At(bx * kBlock, by * kBlock);
            colours.insert(first[0] | first[1] << 8 | first[2] << 16);
            bool uniform = true;
            for (int y = by * kBlock; y < (by + 1) * kBlock && uniform; ++y) {
                for (int x = bx * kBlock; x < (bx + 1) * kBlock; ++x) {
                    const unsigned char* p = image.At(x, y);
                    if (p[0] != first[0] || p[1] != first[1] || p[2] != first[2]) {
                        uniform = false;
                        break;
                    }
                }
            }
            mixedBlocks += uniform ? 0 : 1;
        }
    }
    EXPECT_EQ(mixedBlocks, 0) << "every block is a single colour";
    EXPECT_GE(colours.size(), 5u) << "background, box and lit sphere shades make several blocks";
}

TEST(RenderedPictures, AnOffscreenCameraShowsInItsUiImageInTheUisOrder) {
    engine::testing::TempDir dir;
    const Picture picture = Photograph("CameraImage", dir);
    ASSERT_EQ(picture.run.status, 0) << picture.run.err;
    const Image& image = picture.image;
    ASSERT_EQ(image.width, 1280);
    ASSERT_EQ(image.height, 720);

    // The world camera's view around the panel: the offscreen camera drew nowhere on screen.
    ExpectColour(image, 40, 40, 51, 102, 153, "world background");
    ExpectColour(image, 1240, 680, 51, 102, 153, "world background");
    ExpectColour(image, 150, 360, 255, 0, 0, "the world's red box");
    // The panel (900 x 600 reference units, 600 x 400 pixels) around the camera image.
    ExpectColour(image, 360, 180, 26, 26, 26, "panel");
    ExpectColour(image, 900, 540, 26, 26, 26, "panel");

    // The camera image, 400 x 300 pixels at (440, 210): the offscreen camera's clear colour,
    // its yellow box one metre above the view's centre (upright, not mirrored: the stage kept
    // the set's offset that the canvas layout would have overwritten), and the white badge, a
    // later UI sibling, on top of the picture.
    ExpectColour(image, 445, 505, 0, 128, 64, "camera background, bottom-left");
    ExpectColour(image, 790, 215, 0, 128, 64, "camera background, top-right");
    ExpectColour(image, 640, 300, 255, 255, 0, "the stage's yellow box");
    ExpectColour(image, 640, 360, 0, 128, 64, "the view's centre, below the box");
    ExpectColour(image, 640, 416, 0, 128, 64, "where a flipped picture would show the box");
    ExpectColour(image, 820, 230, 255, 255, 255, "the badge over the picture");
    // One texel per pixel: the box's edges are sharp, no blend of yellow and green.
    int blended = 0;
    for (int x = 590; x < 690; ++x) {
        const unsigned char* p = image.At(x, 300);
        const bool yellow = p[0] > 250 && p[1] > 250 && p[2] < 5;
        const bool green = p[0] < 5 && std::abs(p[1] - 128) < 3 && std::abs(p[2] - 64) < 3;
        blended += yellow || green ? 0 : 1;
    }
    EXPECT_EQ(blended, 0);

    // Without a window the same scene runs with no texture to make and nothing to report.
    const Outcome headless = Start(
        {"--headless", "--assets", std::string(SORTIE_TEST_DATA) + "/render", "--scene",
         "CameraImage", "--frames", "3", "--mute", "--data-dir", (dir.Path() / "data").string()},
        {}, dir.Path());
    EXPECT_EQ(headless.status, 0) << headless.err;
    EXPECT_EQ(headless.err.find("rror"), std::string::npos) << headless.err;
}

// Runs of `colour` along row `y` from `x0` to `x1`, as (first x, length).
std::vector<std::pair<int, int>> Runs(const Image& image, int y, int x0, int x1, int r, int g,
                                      int b) {
    std::vector<std::pair<int, int>> runs;
    for (int x = x0; x < x1; ++x) {
        const unsigned char* p = image.At(x, y);
        const bool on = std::abs(p[0] - r) < 3 && std::abs(p[1] - g) < 3 && std::abs(p[2] - b) < 3;
        if (on && (runs.empty() || runs.back().first + runs.back().second != x)) {
            runs.emplace_back(x, 1);
        } else if (on) {
            ++runs.back().second;
        }
    }
    return runs;
}

TEST(RenderedPictures, OutlinesAreBandsOfTheirPixelWidthNearAndFarAndInACameraImage) {
    engine::testing::TempDir dir;
    const Picture picture = Photograph("Outlines", dir);
    ASSERT_EQ(picture.run.status, 0) << picture.run.err;
    const Image& image = picture.image;
    ASSERT_EQ(image.height, 720);

    // Six pixels of a 1080-line view are four on 720 lines. Through the middle row: both sides
    // of the vehicle 10 m off (its hull and turret one outline, its hidden level none), then
    // both sides of the box a metre before the camera, which fills most of the view.
    const auto row = Runs(image, 360, 0, image.width, 255, 0, 255);
    ASSERT_EQ(row.size(), 4u) << "two sides of each outlined object";
    for (const auto& [x, length] : row) {
        EXPECT_NEAR(length, 4, 1) << "the band at x " << x;
    }
    ExpectColour(image, row[0].first + row[0].second, 360, 255, 0, 0, "the hull inside its band");
    ExpectColour(image, row[0].first - 2, 360, 51, 102, 153, "background outside the band");
    ExpectColour(image, row[2].first + row[2].second, 360, 0, 0, 255, "the near box inside");
    EXPECT_GT(row[3].first - row[2].first, 300) << "the near box is large on screen";
    // Above the hull the turret is outlined, not the hull's top edge under it.
    const auto turret = Runs(image, 360 - 60, 0, row[1].first + row[1].second, 255, 0, 255);
    ASSERT_EQ(turret.size(), 2u);
    EXPECT_LT(turret[1].first - turret[0].first, row[1].first - row[0].first)
        << "the turret is narrower than the hull";

    // The offscreen camera's picture, 400 x 300 pixels at the bottom: its own outline around the
    // yellow box, in its own pixels (six of 1080 lines are about two of 300).
    const auto image300 = Runs(image, 570, 440, 840, 0, 255, 255);
    ASSERT_EQ(image300.size(), 2u) << "the camera image's box is outlined on both sides";
    for (const auto& [x, length] : image300) {
        EXPECT_GE(length, 1) << x;
        EXPECT_LE(length, 3) << x;
    }
    ExpectColour(image, image300[0].first + image300[0].second, 570, 255, 255, 0, "the box");
}

}  // namespace
