#pragma once
// Draws the sky of the render settings behind what a camera has drawn: only where the depth
// buffer is still clear, without writing depth.

#include <string>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/render/gl/GlProgram.h"

namespace engine {
class RenderSettings;
}

namespace engine::gl {

class GlSkyPass {
public:
    explicit GlSkyPass(std::string prelude) : _prelude(std::move(prelude)) {}

    // Null when the sky shader does not build (said once).
    const GlProgram* Program();
    // `towardLight` points at the sun; `sunColor` is its colour on screen.
    void Draw(const glm::mat4& viewProjection, glm::vec3 towardLight, glm::vec3 sunColor,
              const RenderSettings& settings, unsigned emptyVertexArray);

private:
    std::string _prelude;
    GlProgram _program;
    bool _tried = false;
    struct {
        int inverseViewProjection, skyColor, fogColor, towardLight, sunColor, cloudColor,
            cloudCover;
    } _at{};
};

}  // namespace engine::gl
