/*
 * Turns a sprite path into a made-up texture id, with stbi_info reading only enough of the PNG to
 * learn its size and channels. A lookup tries the cache, then images held in memory, then the
 * file. Whatever comes out, null included, is cached under the path, so later calls repeat it
 * without touching the disk or logging again.
 */
#include "engine/ui/HeadlessTextureProvider.h"

#include <fmt/format.h>
#include <stb_image.h>

#include "engine/core/Console.h"
#include "engine/render/TextureImages.h"
#include "engine/scene/Resources.h"

namespace engine::ui {

HeadlessTextureProvider::HeadlessTextureProvider(std::filesystem::path resourcesRoot)
    : _root(std::move(resourcesRoot)) {}

std::filesystem::path HeadlessTextureProvider::PngFile(const std::filesystem::path& root,
                                                       std::string_view resourcePath) {
    if (resourcePath.empty() || resourcePath.front() == '/') {
        return {};
    }
    std::size_t start = 0;
    // The bound is inclusive so that a trailing slash is caught: "ui/" yields "ui", then an empty
    // part at position 3, and is refused.
    while (start <= resourcePath.size()) {
        const std::size_t end = std::min(resourcePath.find('/', start), resourcePath.size());
        const std::string_view part = resourcePath.substr(start, end - start);
        if (part.empty() || part == "." || part == ".." || part.find('\\') != part.npos) {
            return {};
        }
        start = end + 1;
    }
    return root / (std::string(resourcePath) + ".png");
}

ImTextureID HeadlessTextureProvider::Texture(std::string_view resourcePath) {
    const std::string key(resourcePath);
    if (const auto it = _cache.find(key); it != _cache.end()) {
        return it->second;
    }
    // An image made in memory (a picture the game drew) needs no file.
    if (TextureImages::Find(resourcePath) != nullptr) {
        const auto id = reinterpret_cast<ImTextureID>(_next++);
        _cache.emplace(key, id);
        return id;
    }
    std::filesystem::path root = _root;
    // Resolved on each uncached lookup rather than in the constructor, so the provider may be
    // created before the current Resources exist.
    if (root.empty() && Resources::HasCurrent()) {
        root = Resources::Current().Root();
    }
    const std::filesystem::path file = PngFile(root, resourcePath);
    int width = 0;
    int height = 0;
    int channels = 0;
    ImTextureID id = nullptr;
    if (!file.empty() && stbi_info(file.string().c_str(), &width, &height, &channels) == 1) {
        id = reinterpret_cast<ImTextureID>(_next++);
    } else {
        Console::Error(fmt::format("Sprite '{}' cannot be loaded: no readable PNG at '{}'",
                                   resourcePath, file.string()));
    }
    _cache.emplace(key, id);
    return id;
}

}  // namespace engine::ui
