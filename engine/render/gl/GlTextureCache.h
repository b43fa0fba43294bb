#pragma once
// Textures from PNG files under the resources folder, loaded once per path and kept for the
// run (or from the decoded images models brought, TextureImages). Rows are stored top first, as the
// files and the UI expect; the surface shader flips v. Surfaces repeat (tiling); sprites clamp at
// their edges.

#include <filesystem>
#include <future>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/MipChain.h"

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
    struct Request {
        std::string_view path;
        TextureUse use;
    };
    // Starts decoding the files of those of `requests` not loaded yet, each on a thread of its
    // own; Get then only uploads what is ready (or waits for it).
    void Prefetch(std::initializer_list<Request> requests);
    // Prefetch, then Get each: what Get would say about each (its error line) is said here.
    void Preload(std::initializer_list<Request> requests);
    // The context is going away: drop every texture now.
    void Clear();

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    using Map = std::unordered_map<std::string, unsigned, Hash, std::equal_to<>>;
    struct FreePixels {
        void operator()(unsigned char* pixels) const;
    };
    struct Decoded {
        std::unique_ptr<unsigned char, FreePixels> pixels;
        int width = 0;
        int height = 0;
        int channels = 0;
        std::vector<MipLevel> mips;
        std::string file;
        std::string error;
    };

    Map& MapFor(TextureUse use);
    std::optional<std::filesystem::path> FileFor(std::string_view path) const;
    static Decoded Decode(const std::filesystem::path& file, TextureUse use);
    static unsigned Finish(std::string_view path, const Decoded& decoded, TextureUse use);
    unsigned Load(const std::string& path, TextureUse use) const;
    static unsigned Upload(const unsigned char* rgba, int width, int height, TextureUse use,
                           const std::vector<MipLevel>& mips);

    std::filesystem::path _root;
    struct Decoding {
        TextureUse use;
        std::future<Decoded> decoded;
    };
    Map _surfaces;
    Map _sprites;
    std::unordered_map<std::string, Decoding, Hash, std::equal_to<>> _decoding;
};

}  // namespace engine::gl
