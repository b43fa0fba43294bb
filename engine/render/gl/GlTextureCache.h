#pragma once
// Textures from PNG files under the resources folder, loaded once per path and kept for the
// run (or from the decoded images models brought, TextureImages). Rows are stored top first, as the
// files and the UI expect; the surface shader flips v. Surfaces repeat (tiling); sprites clamp at
// their edges.

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine::gl {

// Surface: a colour map, stored in sRGB and repeated. Sprite: drawn as it is, clamped. Data:
// numbers in a picture (weights, heights), read as they are, clamped.
enum class TextureUse { Surface, Sprite, Data };

class GlTextureCache {
public:
    explicit GlTextureCache(std::filesystem::path resourcesRoot);
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // The GL texture of "<root>/<path>.png", or 0 when it is missing or unreadable (said once).
    unsigned Get(std::string_view path, TextureUse use);
    // The context is going away: drop every texture now.
    void Clear();

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    unsigned Load(const std::string& path, TextureUse use) const;
    static unsigned Upload(const unsigned char* rgba, int width, int height, TextureUse use);

    std::filesystem::path _root;
    std::unordered_map<std::string, unsigned, Hash, std::equal_to<>> _surfaces;
    std::unordered_map<std::string, unsigned, Hash, std::equal_to<>> _sprites;
};

}  // namespace engine::gl
