/*
 * Builds the smaller copies of an RGBA image, each half the size of the one before, down to 1x1.
 * Every level is averaged from the previous level, not from the full image. Colour marked as sRGB
 * is averaged in linear light through lookup tables, while alpha and other data are averaged as
 * plain bytes.
 */
#include "engine/render/MipChain.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

constexpr int kLinearSteps = 4096;

struct SrgbTables {
    std::array<float, 256> toLinear{};
    std::array<std::uint8_t, kLinearSteps> toSrgb{};

    SrgbTables() {
        for (int i = 0; i < 256; ++i) {
            const float c = static_cast<float>(i) / 255.0f;
            toLinear[static_cast<std::size_t>(i)] =
                c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
        }
        // Linear values are quantised to 4096 steps, so converting back is an array read instead
        // of a pow per channel.
        for (int i = 0; i < kLinearSteps; ++i) {
            const float l = static_cast<float>(i) / static_cast<float>(kLinearSteps - 1);
            const float c =
                l <= 0.0031308f ? l * 12.92f : 1.055f * std::pow(l, 1.0f / 2.4f) - 0.055f;
            toSrgb[static_cast<std::size_t>(i)] =
                static_cast<std::uint8_t>(std::clamp(std::lround(c * 255.0f), 0L, 255L));
        }
    }
};

const SrgbTables& Tables() {
    // Built on the first call and shared by all later ones.
    static const SrgbTables tables;
    return tables;
}

// Each output texel is the mean of a 2x2 block of the source. `to` must not own the `from` buffer,
// because it is resized before the source is read.
void Halve(const std::uint8_t* from, int width, int height, bool srgb, MipLevel& to) {
    const SrgbTables& tables = Tables();
    to.width = std::max(1, width / 2);
    to.height = std::max(1, height / 2);
    to.rgba.resize(static_cast<std::size_t>(to.width) * static_cast<std::size_t>(to.height) * 4);
    const auto texel = [from, width](int x, int y) {
        return from + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                       static_cast<std::size_t>(x)) *
                          4;
    };
    std::uint8_t* out = to.rgba.data();
    for (int y = 0; y < to.height; ++y) {
        const int y0 = std::min(2 * y, height - 1);
        // Once a side is down to 1 there is no second row or column, so the clamp reads the same
        // one twice.
        const int y1 = std::min(2 * y + 1, height - 1);
        for (int x = 0; x < to.width; ++x) {
            const int x0 = std::min(2 * x, width - 1);
            const int x1 = std::min(2 * x + 1, width - 1);
            const std::uint8_t* q[4] = {texel(x0, y0), texel(x1, y0), texel(x0, y1), texel(x1, y1)};
            for (int c = 0; c < 4; ++c) {
                if (srgb && c < 3) {
                    float sum = 0.0f;
                    for (const std::uint8_t* t : q) {
                        sum += tables.toLinear[t[c]];
                    }
                    // Two black and two white texels average to 0.5 in linear light, which is step
                    // 2048 and comes back as 188; averaging the bytes would give 128, too dark.
                    const auto step = static_cast<std::size_t>(
                        sum * 0.25f * static_cast<float>(kLinearSteps - 1) + 0.5f);
                    out[c] = tables.toSrgb[std::min<std::size_t>(step, kLinearSteps - 1)];
                } else {
                    const int sum = q[0][c] + q[1][c] + q[2][c] + q[3][c];
                    // Adding 2 rounds to nearest: a sum of 6 gives 2, and the largest sum, 1020,
                    // still gives 255.
                    out[c] = static_cast<std::uint8_t>((sum + 2) / 4);
                }
            }
            out += 4;
        }
    }
}

}  // namespace

// The source image itself is not in the result: 8x2 yields 4x1, 2x1 and 1x1, while a 1x1 image or
// unusable input yields an empty list.
std::vector<MipLevel> BuildMipChain(const std::uint8_t* rgba, int width, int height, bool srgb) {
    std::vector<MipLevel> levels;
    if (rgba == nullptr || width <= 0 || height <= 0) {
        return levels;
    }
    int w = width;
    int h = height;
    // Room for the whole chain is taken up front, so levels do not move while `from` points into
    // the previous one; 5x3 reserves 4 and fills 2.
    levels.reserve(static_cast<std::size_t>(std::ceil(std::log2(std::max(w, h)))) + 1);
    const std::uint8_t* from = rgba;
    while (w > 1 || h > 1) {
        levels.emplace_back();
        Halve(from, w, h, srgb, levels.back());
        w = levels.back().width;
        h = levels.back().height;
        from = levels.back().rgba.data();
    }
    return levels;
}

}  // namespace engine
