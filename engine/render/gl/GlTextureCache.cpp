#include "engine/render/gl/GlTextureCache.h"

#include <epoxy/gl.h>
#include <fmt/format.h>
#include <stb_image.h>

#include "engine/core/Console.h"
#include "engine/render/TextureImages.h"

namespace engine::gl {

GlTextureCache::GlTextureCache(std::filesystem::path resourcesRoot)
    : _root(std::move(resourcesRoot)) {}

GlTextureCache::~GlTextureCache() {
    Clear();
}

void GlTextureCache::Clear() {
    for (auto* map : {&_surfaces, &_sprites}) {
        for (const auto& [path, texture] : *map) {
            if (texture != 0) {
                glDeleteTextures(1, &texture);
            }
        }
        map->clear();
    }
}

unsigned GlTextureCache::Get(std::string_view path, TextureUse use) {
    auto& map = use == TextureUse::Surface ? _surfaces : _sprites;
    if (const auto it = map.find(path); it != map.end()) {
        return it->second;
    }
    std::string key(path);
    const unsigned texture = Load(key, use);
    map.emplace(std::move(key), texture);
    return texture;
}

unsigned GlTextureCache::Load(const std::string& path, TextureUse use) const {
    if (const TextureImage* image = TextureImages::Find(path)) {
        return Upload(image->rgba.data(), image->width, image->height, use);
    }
    // Resource paths stay inside the resources folder.
    const std::filesystem::path relative(path);
    for (const auto& part : relative) {
        if (part == "..") {
            Console::Error(fmt::format("Texture '{}' is outside the resources folder", path));
            return 0;
        }
    }
    if (path.empty() || relative.is_absolute()) {
        Console::Error(fmt::format("Texture '{}' is not a resources path", path));
        return 0;
    }
    const std::filesystem::path file = _root / (path + ".png");
    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* pixels = stbi_load(file.c_str(), &width, &height, &channels, 4);
    if (pixels == nullptr) {
        Console::Error(fmt::format("Texture '{}' cannot be loaded from {}: {}", path, file.string(),
                                   stbi_failure_reason()));
        return 0;
    }
    const unsigned texture = Upload(pixels, width, height, use);
    stbi_image_free(pixels);
    return texture;
}

unsigned GlTextureCache::Upload(const unsigned char* pixels, int width, int height,
                                TextureUse use) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // A surface's colour map is stored in sRGB and read as linear light; sprites are drawn
    // as they are.
    const GLint format = use == TextureUse::Surface ? GL_SRGB8_ALPHA8 : GL_RGBA8;
    glTexImage2D(GL_TEXTURE_2D, 0, format, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glGenerateMipmap(GL_TEXTURE_2D);
    const GLint wrap = use == TextureUse::Surface ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

}  // namespace engine::gl
