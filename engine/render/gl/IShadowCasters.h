#pragma once
// Casters the sun's shadow map draws besides the scene's mesh renderers (the instanced props):
// asked whether it has any, then to draw its depth into the bound map.

#include <glm/mat4x4.hpp>

namespace engine {
class Camera;
}

namespace engine::gl {

class IShadowCasters {
public:
    virtual ~IShadowCasters() = default;
    virtual bool HasShadowCasters(const Camera& camera) = 0;
    // Draws into the bound depth map with the light's `viewProjection`; answers draw calls.
    virtual int DrawShadowCasters(const Camera& camera, const glm::mat4& viewProjection) = 0;
};

}  // namespace engine::gl
