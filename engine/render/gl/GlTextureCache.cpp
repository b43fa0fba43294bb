/*
 * Turns a resource path into a GL texture in two stages: decoding to RGBA pixels and mip levels,
 * which touches no GL and may run on another thread, and uploading, which needs the current
 * context. Get answers from the map for the use, else collects a decode Prefetch began, else does
 * both stages on the spot. Failures are kept as 0, so a bad path is neither retried nor reported
 * again until Clear empties the maps.
 */
#include "engine/render/gl/GlTextureCache.h"

#include <epoxy/gl.h>

#include <vector>

#include <fmt/format.h>
#include <stb_image.h>

#include "engine/core/Console.h"
#include "engine/render/TextureImages.h"

namespace engine::gl {

GlTextureCache::GlTextureCache(std::filesystem::path resourcesRoot)
    : _root(std::move(resourcesRoot)) {}

GlTextureCache::~GlTextureCache() {
    // Deletes GL textures, so the context must still be current here unless Clear already ran and
    // left the maps empty.
    Clear();
}

void GlTextureCache::Clear() {
    // A future from std::async blocks in its destructor until its task ends.
    _decoding.clear();  // waits for what is still being decoded
    for (auto* map : {&_surfaces, &_sprites}) {
        for (const auto& [path, texture] : *map) {
            if (texture != 0) {
                glDeleteTextures(1, &texture);
            }
        }
        map->clear();
    }
}

void GlTextureCache::FreePixels::operator()(unsigned char* pixels) const {
    stbi_image_free(pixels);
}

// Sprite and Data share one map because Upload treats them alike (plain RGBA8, clamped). A path
// used both as Surface and as Sprite gets two textures.
GlTextureCache::Map& GlTextureCache::MapFor(TextureUse use) {
    return use == TextureUse::Surface ? _surfaces : _sprites;
}

unsigned GlTextureCache::Get(std::string_view path, TextureUse use) {
    auto& map = MapFor(use);
    if (const auto it = map.find(path); it != map.end()) {
        return it->second;
    }
    std::string key(path);
    unsigned texture = 0;
    // Decodes are keyed by path alone, so the use must match too: mips built for a Surface are
    // built with a different flag. On a mismatch the pending decode stays and this call loads the
    // file itself.
    if (const auto decoding = _decoding.find(path);
        decoding != _decoding.end() && decoding->second.use == use) {
        texture = Finish(path, decoding->second.decoded.get(), use);
        _decoding.erase(decoding);
    } else {
        texture = Load(key, use);
    }
    map.emplace(std::move(key), texture);
    return texture;
}

void GlTextureCache::Prefetch(std::initializer_list<Request> requests) {
    for (const Request& request : requests) {
        if (request.path.empty()) {
            continue;  // nothing asked for
        }
        auto& map = MapFor(request.use);
        // A path already being decoded is skipped even when asked for with another use. Images
        // found in TextureImages have their pixels already, so Load takes them from there.
        if (map.find(request.path) != map.end() ||
            _decoding.find(request.path) != _decoding.end() ||
            TextureImages::Find(request.path) != nullptr) {
            continue;
        }
        std::optional<std::filesystem::path> file = FileFor(request.path);
        if (!file) {
            // FileFor has reported the path; storing 0 keeps Get from reporting it again.
            map.emplace(std::string(request.path), 0u);
            continue;
        }
        // The task owns its copy of the file path, since the request's string view may not outlive
        // this call.
        _decoding.emplace(
            std::string(request.path),
            Decoding{request.use,
                     std::async(std::launch::async, [file = std::move(*file), use = request.use] {
                         return Decode(file, use);
                     })});
    }
}

void GlTextureCache::Preload(std::initializer_list<Request> requests) {
    // Starting the whole batch first lets the decodes overlap while the loop below waits for them
    // in turn.
    Prefetch(requests);
    for (const Request& request : requests) {
        if (!request.path.empty()) {
            Get(request.path, request.use);
        }
    }
}

std::optional<std::filesystem::path> GlTextureCache::FileFor(std::string_view path) const {
    // Resource paths stay inside the resources folder.
    const std::filesystem::path relative(path);
    // Compares whole components: "a/../b" is refused, "a..b" passes.
    for (const auto& part : relative) {
        if (part == "..") {
            Console::Error(fmt::format("Texture '{}' is outside the resources folder", path));
            return std::nullopt;
        }
    }
    // Joining an absolute path to the root would replace the root.
    if (path.empty() || relative.is_absolute()) {
        Console::Error(fmt::format("Texture '{}' is not a resources path", path));
        return std::nullopt;
    }
    // Appended as text, so a dot in the name survives: "a.b" becomes "a.b.png".
    return _root / (std::string(path) + ".png");
}

// Runs on a worker thread under Prefetch, so it uses no GL or cache members and carries its error
// back for Finish to report.
GlTextureCache::Decoded GlTextureCache::Decode(const std::filesystem::path& file, TextureUse use) {
    Decoded decoded;
    decoded.file = file.string();
    // The final 4 forces RGBA output, the layout Upload expects; `channels` still gets the file's
    // own count.
    stbi_uc* pixels =
        stbi_load(decoded.file.c_str(), &decoded.width, &decoded.height, &decoded.channels, 4);
    if (pixels == nullptr) {
        decoded.error = stbi_failure_reason();
        return decoded;
    }
    decoded.pixels.reset(pixels);
    decoded.mips = BuildMipChain(pixels, decoded.width, decoded.height, use == TextureUse::Surface);
    return decoded;
}

unsigned GlTextureCache::Finish(std::string_view path, const Decoded& decoded, TextureUse use) {
    if (!decoded.pixels) {
        Console::Error(fmt::format("Texture '{}' cannot be loaded from {}: {}", path, decoded.file,
                                   decoded.error));
        return 0;
    }
    return Upload(decoded.pixels.get(), decoded.width, decoded.height, use, decoded.mips);
}

unsigned GlTextureCache::Load(const std::string& path, TextureUse use) const {
    if (const TextureImage* image = TextureImages::Find(path)) {
        return Upload(image->rgba.data(), image->width, image->height, use,
                      BuildMipChain(image->rgba.data(), image->width, image->height,
                                    use == TextureUse::Surface));
    }
    const std::optional<std::filesystem::path> file = FileFor(path);
    return file ? Finish(path, Decode(*file, use), use) : 0u;
}

// Leaves the active unit's 2D binding at 0, so a caller must bind its own texture again
// afterwards.
unsigned GlTextureCache::Upload(const unsigned char* pixels, int width, int height, TextureUse use,
                                const std::vector<MipLevel>& mips) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // A surface's colour map is stored in sRGB and read as linear light; sprites are drawn
    // as they are.
    const GLint format = use == TextureUse::Surface ? GL_SRGB8_ALPHA8 : GL_RGBA8;
    glTexImage2D(GL_TEXTURE_2D, 0, format, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    GLint level = 1;
    for (const MipLevel& mip : mips) {
        glTexImage2D(GL_TEXTURE_2D, level++, format, mip.width, mip.height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, mip.rgba.data());
    }
    // After the loop `level` is one past the last upload: two mips leave it at 3, so the maximum
    // is 2. Without this limit, a chain ending before 1x1 would be incomplete for the mipmap
    // filter.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, level - 1);
    const GLint wrap = use == TextureUse::Surface ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

}  // namespace engine::gl
