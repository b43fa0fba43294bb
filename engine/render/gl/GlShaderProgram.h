#pragma once
// The GPU program of a Shader asset, built on first use with the full-screen pass as its vertex
// stage when the asset has none.

#include "engine/render/Shader.h"
#include "engine/render/gl/GlProgram.h"

namespace engine::gl {

class GlShaderProgram final : public ShaderGpuData {
public:
    ~GlShaderProgram() override;

    // The built program, or null when the shader does not build (then marked unsupported).
    static const GlProgram* Prepare(const Shader& shader, std::string_view prelude);

private:
    GlProgram _program;
    int _context = 0;
};

}  // namespace engine::gl
