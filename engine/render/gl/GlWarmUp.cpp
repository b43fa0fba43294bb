#include "engine/render/gl/GlWarmUp.h"

#include <array>
#include <cstdint>

#include <epoxy/gl.h>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlRenderTarget.h"
#include "engine/render/gl/GlSurfacePrograms.h"

namespace engine::gl {
namespace {

// The first glGenerateMipmap of each format builds the driver's own downsampling shaders: tens
// of milliseconds on a software rasteriser, paid by the first sprite a menu or HUD shows, and
// again by the first colour map of a mission (stored in sRGB).
void WarmUpMipmaps() {
    const std::array<std::uint8_t, 4 * 4 * 4> pixels{};
    for (const GLint format : {GL_RGBA8, GL_SRGB8_ALPHA8}) {
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, format, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glBindTexture(GL_TEXTURE_2D, 0);
        glDeleteTextures(1, &texture);
    }
}

// One triangle per surface variant, opaque and blended, in the state a camera draws with:
// the driver compiles a variant's code for that state on its first draw, not at link time.
void WarmUpSurfaces(GlSurfacePrograms& surfaces, std::initializer_list<const GlProgram*> passes,
                    unsigned emptyVertexArray) {
    GlRenderTarget target;
    target.EnsureSize(4, 4);
    target.Bind();
    glViewport(0, 0, 4, 4);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Without buffers every vertex reads the same constant position: a triangle with no area
    // covers no pixel, yet the draw still makes the driver build the variant's code.
    glBindVertexArray(emptyVertexArray);
    glVertexAttrib4f(0, 0.0f, 0.0f, 0.5f, 1.0f);
    // A shadow map as the sun's is sampled (filtered comparison): the driver's code depends
    // on the sampler's state too.
    GLuint shadowMap = 0;
    glGenTextures(1, &shadowMap);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMap);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, 4, 4, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glActiveTexture(GL_TEXTURE0);
    for (unsigned features = 0; features < GlSurfacePrograms::kVariantCount; ++features) {
        GlSurfacePrograms::Variant* variant = surfaces.Get(features);
        if (variant == nullptr) {
            continue;
        }
        const GlProgram& program = variant->program;
        program.Use();
        program.Set(variant->at.model, glm::mat4(1.0f));
        program.Set(variant->at.normalMatrix, glm::mat3(1.0f));
        program.Set(variant->at.viewProjection, glm::mat4(1.0f));
        program.Set(variant->at.tiling, glm::vec2(1.0f));
        program.Set(variant->at.color, glm::vec4(1.0f));
        program.SetInt(variant->at.mainTexture, 0);
        program.SetInt(variant->at.shadowMap, 1);
        for (const bool blended : {false, true}) {
            if (blended) {
                glEnable(GL_BLEND);
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                    GL_ONE_MINUS_SRC_ALPHA);
                glDepthMask(GL_FALSE);
            }
            glDrawArrays(GL_TRIANGLES, 0, 3);
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
        }
    }
    for (const GlProgram* pass : passes) {
        if (pass != nullptr) {
            pass->Use();
            glDrawArrays(GL_TRIANGLES, 0, 3);
        }
    }
    glFinish();
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glDeleteTextures(1, &shadowMap);
    glBindVertexArray(0);
    glUseProgram(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace

void WarmUpDriver(GlSurfacePrograms& surfaces, std::initializer_list<const GlProgram*> passes,
                  unsigned emptyVertexArray) {
    WarmUpMipmaps();
    WarmUpSurfaces(surfaces, passes, emptyVertexArray);
}

}  // namespace engine::gl
