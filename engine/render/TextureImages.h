#pragma once
// Decoded images kept in memory under the name a material's `texture` gives, for textures that
// come inside a model file rather than as a PNG of their own. The renderer's texture cache looks
// here before it reads a file. Main thread only; kept for the run like the models that add them
// (ModelLibrary clears both).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TextureImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // rows top first, four bytes a pixel
};

class TextureImages {
public:
    // Replaces an image of the same name.
    static void Add(std::string name, std::shared_ptr<const TextureImage> image);
    // The image of that name, or null.
    static const TextureImage* Find(std::string_view name);
    static void Clear();
};

}  // namespace engine
