#pragma once
// Sprite textures for the UI in a windowed run, from the renderer's GL texture cache.

#include "engine/render/ITextureProvider.h"
#include "engine/render/gl/GlTextureCache.h"

namespace engine {

class UiTextureProvider final : public ITextureProvider {
public:
    explicit UiTextureProvider(gl::GlTextureCache& cache) : _cache(cache) {}

    // Null for a missing sprite (said once by the cache), so nothing is drawn for it.
    ImTextureID Texture(std::string_view resourcePath) override {
        const unsigned texture = _cache.Get(resourcePath, gl::TextureUse::Sprite);
        return reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(texture));
    }

private:
    gl::GlTextureCache& _cache;
};

}  // namespace engine
