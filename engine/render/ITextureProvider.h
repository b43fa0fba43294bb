#pragma once
// Where images get their textures: the renderer's texture cache in a window, a checker that only
// makes sure the PNG exists when headless.

#include <string_view>

#include <imgui.h>

namespace engine {

class ITextureProvider {
public:
    virtual ~ITextureProvider() = default;
    // A texture for a PNG under Assets/Resources (path without ".png"), loaded once and cached.
    virtual ImTextureID Texture(std::string_view resourcePath) = 0;
};

}  // namespace engine
