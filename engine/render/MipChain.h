#pragma once
// The smaller levels of a texture, made on whatever thread decoded it: the driver's own mipmap
// generation costs a software rasteriser milliseconds per texture on the main thread. Each
// level averages 2 x 2 texels of the one above (edge texels repeat on odd sizes), colour maps
// in linear light so that they do not darken as they shrink.

#include <cstdint>
#include <vector>

namespace engine {

struct MipLevel {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Levels 1 to the last 1 x 1 below `rgba` (`width` x `height`, 4 bytes a texel); empty when
// the image is a single texel or has no size.
std::vector<MipLevel> BuildMipChain(const std::uint8_t* rgba, int width, int height, bool srgb);

}  // namespace engine
