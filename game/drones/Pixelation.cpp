#include "game/drones/Pixelation.h"

#include "engine/render/Graphics.h"
#include "framework/core/ResourcesExtensions.h"

namespace game {

// With 400 blocks and an aspect of 16:9 this gives 400 by 225, which makes the blocks square; the
// aspect must not be 0.
glm::vec4 Pixelation::BlockCount(float blockCount, float aspect) {
    return {blockCount, blockCount / aspect, 0.0f, 0.0f};
}

// The reciprocals of BlockCount: 400 by 225 blocks give about 0.0025 by 0.0044.
glm::vec4 Pixelation::BlockSize(float blockCount, float aspect) {
    return {1.0f / blockCount, 1.0f / (blockCount / aspect), 0.0f, 0.0f};
}

void Pixelation::Awake() {
    _camera = GetComponent<engine::Camera>();
    if (!_shader.empty()) {
        _shaderAsset = norix::ResourcesExtensions::LoadResources<engine::Shader>(_shader);
    }
}

void Pixelation::OnEnable() {
    if (_shaderAsset == nullptr || !_shaderAsset->IsSupported()) {
        SetEnabled(false);
    }
}

void Pixelation::OnDisable() {
    _material.reset();
}

void Pixelation::OnDestroy() {
    _material.reset();
}

void Pixelation::OnRenderImage(const engine::RenderTexture& source,
                               engine::RenderTexture* destination) {
    // A shader that failed to build on this device passes the image through.
    if (_shaderAsset == nullptr || !_shaderAsset->IsSupported()) {
        engine::Graphics::Blit(source, destination);
        return;
    }
    // Rebuilt whenever it is missing, so a disabled-then-enabled effect never draws through a
    // material that is gone.
    if (_material == nullptr) {
        _material = std::make_unique<engine::Material>(_shaderAsset);
    }
    // Read again for each frame, so a changed aspect takes effect at once; without a camera 16:9
    // is assumed.
    const float aspect = _camera != nullptr ? _camera->Aspect() : 16.0f / 9.0f;
    _material->SetVector("BlockCount", BlockCount(_blockCount, aspect));
    _material->SetVector("BlockSize", BlockSize(_blockCount, aspect));
    engine::Graphics::Blit(source, destination, *_material);
}

}  // namespace game
