/*
 * A single static map of images by name, shared by all callers and used without a lock.
 */
#include "engine/render/TextureImages.h"

#include <functional>
#include <unordered_map>

namespace engine {

namespace {
// The is_transparent mark, with equal_to<>, lets Find search by string_view without building a
// string.
struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using ImageMap =
    std::unordered_map<std::string, std::shared_ptr<const TextureImage>, Hash, std::equal_to<>>;

ImageMap& Images() {
    static ImageMap images;
    return images;
}
}  // namespace

void TextureImages::Add(std::string name, std::shared_ptr<const TextureImage> image) {
    // An image already stored under the name is replaced.
    Images()[std::move(name)] = std::move(image);
}

const TextureImage* TextureImages::Find(std::string_view name) {
    const ImageMap& images = Images();
    const auto it = images.find(name);
    // The map keeps ownership, so the pointer may dangle after Clear or a replacement.
    return it != images.end() ? it->second.get() : nullptr;
}

void TextureImages::Clear() {
    Images().clear();
}

}  // namespace engine
