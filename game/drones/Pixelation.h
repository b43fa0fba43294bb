#pragma once
// Block-pixel look on a camera: after the camera has drawn, the image goes through the
// pixelation shader with as many blocks across as `_blockCount` and square blocks.

#include <memory>

#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"
#include "engine/render/Camera.h"
#include "engine/render/IImageEffect.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

namespace game {

class Pixelation final : public engine::Behaviour, public engine::IImageEffect {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnRenderImage(const engine::RenderTexture& source,
                       engine::RenderTexture* destination) override;

    // Null until the first processed frame, and again once disabled.
    const engine::Material* GetMaterial() const { return _material.get(); }
    // The block grid ("BlockCount") and one block's size in image fractions ("BlockSize").
    static glm::vec4 BlockCount(float blockCount, float aspect);
    static glm::vec4 BlockSize(float blockCount, float aspect);

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v("_blockCount", _blockCount);
        v("_shader", _shader);
    }

private:
    float _blockCount = 400.0f;
    std::string _shader;  // resources path of the Shader asset
    const engine::Shader* _shaderAsset = nullptr;
    engine::Camera* _camera = nullptr;
    std::unique_ptr<engine::Material> _material;  // in memory only
};

}  // namespace game
