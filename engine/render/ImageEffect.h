#pragma once
// An image effect set up in data: the camera's image drawn through a Shader asset, with the
// named uniform values listed in the scene file. Put it on a camera's object.
//
//   { "$type": "ImageEffect", "shader": "Shaders/Pixelation",
//     "properties": { "BlockCount": [320, 180, 0, 0], "BlockSize": [0.003125, 0.00556, 0, 0] } }
//
// A missing or unsupported shader passes the image through unchanged (said once).

#include <map>
#include <memory>
#include <string>

#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"
#include "engine/render/IImageEffect.h"
#include "engine/render/Material.h"

namespace engine {

class Shader;

class ImageEffect final : public Behaviour, public IImageEffect {
public:
    std::string shader;  // resources path of the Shader asset
    std::map<std::string, glm::vec4> properties;

    void OnRenderImage(const RenderTexture& source, RenderTexture* destination) override;
    void OnDisable() override;

    // The material the image goes through; null until the first drawn frame.
    const Material* GetMaterial() const { return _material.get(); }

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v("shader", shader);
        v("properties", properties);
    }

private:
    std::unique_ptr<Material> _material;
    std::string _loadedPath;
    bool _loaded = false;  // a load was tried for _loadedPath
    bool _reported = false;
};

}  // namespace engine
