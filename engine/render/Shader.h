#pragma once
// A shader program as an asset (Assets/Resources/Shaders/<Name>.json, "$type": "Shader"), in the
// GLSL subset that desktop GL 3.3 and GL ES 3.0 share; the platform puts the version line (and
// the default precision) in front. Image-effect shaders leave `vertex` empty and get the
// full-screen pass, which gives the fragment shader:
//
//     in vec2 uv;                   // 0..1 across the image
//     uniform sampler2D sourceImage;  // the camera's image
//     uniform vec2 sourceSize;        // its size in pixels
//     out vec4 fragColor;
//
// Further uniforms are the material's named properties (float, vec2, vec3 or vec4).

#include <memory>
#include <string>

#include "engine/scene/Asset.h"

namespace engine {

class ShaderGpuData {
public:
    virtual ~ShaderGpuData() = default;
};

class Shader final : public Asset {
public:
    std::string vertex;
    std::string fragment;

    Shader() = default;
    Shader(std::string vertexSource, std::string fragmentSource)
        : vertex(std::move(vertexSource)), fragment(std::move(fragmentSource)) {}

    // False when there is no fragment source or the back end could not build the program.
    bool IsSupported() const { return !fragment.empty() && !_failed; }

    // Back end only.
    void MarkFailed() const { _failed = true; }
    ShaderGpuData* GpuData() const { return _gpu.get(); }
    void SetGpuData(std::unique_ptr<ShaderGpuData> data) const { _gpu = std::move(data); }

    template <class V>
    void Reflect(V& v) {
        v("vertex", vertex);
        v("fragment", fragment);
    }

private:
    mutable bool _failed = false;
    mutable std::unique_ptr<ShaderGpuData> _gpu;
};

}  // namespace engine
