/*
 * Finds the GL program for a Shader asset, building it on first use and keeping it as the shader's
 * GPU data for later calls.
 */
#include "engine/render/gl/GlShaderProgram.h"

#include <memory>

#include "engine/render/gl/GlContextLife.h"
#include "engine/render/gl/StandardShaders.h"

namespace engine::gl {

GlShaderProgram::~GlShaderProgram() {
    // An id from another GL context may name a different object in the current one, so it must not
    // be deleted here.
    if (_context != GlContextLife::Current()) {
        _program.Forget();
    }
}

const GlProgram* GlShaderProgram::Prepare(const Shader& shader, std::string_view prelude) {
    if (!shader.IsSupported()) {
        return nullptr;
    }
    auto* gpu = dynamic_cast<GlShaderProgram*>(shader.GpuData());
    // Data built under an earlier context fails this test and is replaced by a fresh build.
    if (gpu != nullptr && gpu->_context == GlContextLife::Current()) {
        return &gpu->_program;
    }
    auto made = std::make_unique<GlShaderProgram>();
    made->_context = GlContextLife::Current();
    const std::string_view vertex =
        shader.vertex.empty() ? shaders::kFullScreenVertex : std::string_view(shader.vertex);
    if (!made->_program.Build("image effect", prelude, vertex, shader.fragment)) {
        shader.MarkFailed();
        shader.SetGpuData(nullptr);
        return nullptr;
    }
    // Taken before the move, which leaves made empty.
    gpu = made.get();
    shader.SetGpuData(std::move(made));
    return &gpu->_program;
}

}  // namespace engine::gl
