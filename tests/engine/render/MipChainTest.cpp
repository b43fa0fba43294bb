/*
 * Checks the mip chain built from RGBA8 pixels: the size of each level, the way texels are
 * averaged, and the empty result for null pixels. Checker makes the input, and its colour and
 * alpha follow different patterns so that one averaged texel shows how each was treated. The last
 * flag of BuildMipChain chooses between sRGB colour and plain numbers.
 */
#include "engine/render/MipChain.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

// Colour alternates along both axes but alpha only by column, so a 2 x 2 block holds two of each
// value in every channel.
std::vector<std::uint8_t> Checker(int width, int height, std::uint8_t dark, std::uint8_t light) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width * height) * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint8_t v = (x + y) % 2 == 0 ? dark : light;
            std::uint8_t* texel = &rgba[static_cast<std::size_t>(y * width + x) * 4];
            texel[0] = v;
            texel[1] = v;
            texel[2] = v;
            texel[3] = x % 2 == 0 ? 0 : 255;
        }
    }
    return rgba;
}

TEST(MipChain, HalvesDownToOneTexelAsTheDriverSizesItsLevels) {
    struct Case {
        int width, height;
        std::vector<std::pair<int, int>> sizes;
    };
    // Sizes halve rounding down and stop at 1 on each axis: 5 x 3 gives 2 x 1, then 1 x 1. The
    // source is not among the levels, so a 1 x 1 image has none.
    const Case cases[] = {
        {4, 4, {{2, 2}, {1, 1}}},
        {8, 2, {{4, 1}, {2, 1}, {1, 1}}},
        {5, 3, {{2, 1}, {1, 1}}},
        {1, 1, {}},
    };
    for (const Case& c : cases) {
        const std::vector<std::uint8_t> image = Checker(c.width, c.height, 0, 255);
        const std::vector<MipLevel> levels = BuildMipChain(image.data(), c.width, c.height, false);
        ASSERT_EQ(levels.size(), c.sizes.size()) << c.width << " x " << c.height;
        for (std::size_t i = 0; i < levels.size(); ++i) {
            EXPECT_EQ(levels[i].width, c.sizes[i].first);
            EXPECT_EQ(levels[i].height, c.sizes[i].second);
            EXPECT_EQ(levels[i].rgba.size(),
                      static_cast<std::size_t>(levels[i].width * levels[i].height * 4));
        }
    }
    EXPECT_TRUE(BuildMipChain(nullptr, 4, 4, true).empty());
}

TEST(MipChain, ColourMapsAverageInLinearLightAndDataAsNumbers) {
    const std::vector<std::uint8_t> image = Checker(2, 2, 0, 255);
    const MipLevel colour = BuildMipChain(image.data(), 2, 2, true).at(0);
    const MipLevel data = BuildMipChain(image.data(), 2, 2, false).at(0);
    // Half of full light is 188 in sRGB; averaging the stored numbers would darken it to 128.
    EXPECT_NEAR(colour.rgba[0], 188, 1);
    EXPECT_EQ(colour.rgba[0], colour.rgba[2]);
    // Two texels of 0 and two of 255 average to 127.5, which rounds up to 128.
    EXPECT_EQ(data.rgba[0], 128);
    EXPECT_EQ(colour.rgba[3], 128) << "alpha is a number in both";
    EXPECT_EQ(data.rgba[3], 128);

    // A flat colour stays itself through every level, odd edges included.
    std::vector<std::uint8_t> flat(7 * 5 * 4);
    for (std::size_t i = 0; i < flat.size(); i += 4) {
        flat[i] = 37;
        flat[i + 1] = 142;
        flat[i + 2] = 201;
        flat[i + 3] = 90;
    }
    for (const bool srgb : {true, false}) {
        for (const MipLevel& level : BuildMipChain(flat.data(), 7, 5, srgb)) {
            for (std::size_t i = 0; i < level.rgba.size(); i += 4) {
                // The trip to linear light and back may cost one step of rounding; plain numbers
                // and alpha must come back exactly.
                EXPECT_NEAR(level.rgba[i], 37, srgb ? 1 : 0);
                EXPECT_NEAR(level.rgba[i + 1], 142, srgb ? 1 : 0);
                EXPECT_NEAR(level.rgba[i + 2], 201, srgb ? 1 : 0);
                EXPECT_EQ(level.rgba[i + 3], 90);
            }
        }
    }
}

}  // namespace
}  // namespace engine
