#pragma once
// Where render textures come from: the renderer of a windowed run makes them; headless there is
// none, and Create answers null so nothing touches GL.

#include <memory>

#include "engine/render/RenderTexture.h"

namespace engine {

class IRenderTextureSource {
public:
    virtual ~IRenderTextureSource() = default;
    virtual std::unique_ptr<RenderTexture> CreateRenderTexture() = 0;
};

class RenderTextures {
public:
    RenderTextures() = delete;

    // An empty texture (size it with Resize), or null without a renderer.
    static std::unique_ptr<RenderTexture> Create() {
        return _source != nullptr ? _source->CreateRenderTexture() : nullptr;
    }
    static bool CanCreate() { return _source != nullptr; }

    // Back end.
    static void SetSource(IRenderTextureSource* source) { _source = source; }

private:
    static inline IRenderTextureSource* _source = nullptr;
};

}  // namespace engine
