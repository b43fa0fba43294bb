/*
 * Draws the camera's image through a material built from the named Shader asset, or copies it
 * unchanged when there is no usable shader. The material is made on the first drawn frame and kept
 * until the path changes or the component is disabled.
 */
#include "engine/render/ImageEffect.h"

#include <fmt/format.h>

#include "engine/core/Console.h"
#include "engine/render/Graphics.h"
#include "engine/render/Shader.h"
#include "engine/scene/Resources.h"

namespace engine {

void ImageEffect::OnRenderImage(const RenderTexture& source, RenderTexture* destination) {
    // A failed load also sets _loaded, so a bad path is tried once instead of on every frame.
    if (!_loaded || _loadedPath != shader) {
        _loaded = true;
        _loadedPath = shader;
        _material.reset();
        const Shader* asset = Resources::HasCurrent() && !shader.empty()
                                  ? Resources::Current().Load<Shader>(shader)
                                  : nullptr;
        if (asset != nullptr) {
            _material = std::make_unique<Material>(asset);
        } else if (!_reported) {
            _reported = true;
            Console::Error(
                fmt::format("Image effect shader '{}' is not a Shader asset; the image "
                            "passes unchanged",
                            shader));
        }
    }
    if (!_material || !_material->GetShader()->IsSupported()) {
        Graphics::Blit(source, destination);
        return;
    }
    // Copied on every draw, so values changed while running reach the shader.
    for (const auto& [name, value] : properties) {
        _material->SetVector(name, value);
    }
    Graphics::Blit(source, destination, *_material);
}

void ImageEffect::OnDisable() {
    // The next drawn frame after re-enabling loads the shader again.
    _material.reset();
    _loaded = false;
}

}  // namespace engine
