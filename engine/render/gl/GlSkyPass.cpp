/*
 * Fills the background with one triangle, coloured from the sky, fog, sun and cloud settings. Draw
 * builds the program through Program on first use and does nothing if that failed, leaving the
 * clear colour in view. It belongs after the opaque meshes, whose depth keeps the sky off them.
 */
#include "engine/render/gl/GlSkyPass.h"

#include <epoxy/gl.h>

#include <glm/matrix.hpp>

#include "engine/core/Console.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/gl/SkyShaders.h"

namespace engine::gl {

const GlProgram* GlSkyPass::Program() {
    if (!_tried) {
        _tried = true;
        if (_program.Build("sky", _prelude, shaders::kSkyVertex, shaders::kSkyFragment)) {
            const GlProgram& p = _program;
            // Filled by position, so the names must stay in the order in which _at declares its
            // members.
            _at = {p.Location("inverseViewProjection"),
                   p.Location("skyColor"),
                   p.Location("fogColor"),
                   p.Location("towardLight"),
                   p.Location("sunColor"),
                   p.Location("cloudColor"),
                   p.Location("cloudCover")};
        } else {
            Console::Error("The sky shader does not build; the sky stays a plain colour");
        }
    }
    return _program.IsValid() ? &_program : nullptr;
}

void GlSkyPass::Draw(const glm::mat4& viewProjection, glm::vec3 towardLight, glm::vec3 sunColor,
                     const RenderSettings& settings, unsigned emptyVertexArray) {
    const GlProgram* program = Program();
    if (program == nullptr) {
        return;
    }
    program->Use();
    program->Set(_at.inverseViewProjection, glm::inverse(viewProjection));
    program->Set(_at.skyColor, glm::vec3(settings.skyColor));
    program->Set(_at.fogColor, glm::vec3(settings.fogColor));
    program->Set(_at.towardLight, towardLight);
    program->Set(_at.sunColor, sunColor);
    program->Set(_at.cloudColor, glm::vec3(settings.cloudColor));
    program->Set(_at.cloudCover, settings.cloudCover);
    glDepthMask(GL_FALSE);
    // Less-or-equal lets a sky at depth 1 pass against a buffer cleared to 1, where a strict less
    // would reject it.
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    // A core profile needs a vertex array bound for any draw, even one that reads no attributes.
    glBindVertexArray(emptyVertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
}

}  // namespace engine::gl
