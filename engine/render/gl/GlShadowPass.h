#pragma once
// The sun's shadow map: the depth, seen from the light, of every opaque lit mesh the camera
// may show, in the box that FitSunShadow fits to the camera's view. Only casters inside that box
// are drawn, back faces only, so a closed mesh's lit side never meets its own depth.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/IShadowCasters.h"

namespace engine {
class Camera;
class Light;
class RenderSettings;
}  // namespace engine

namespace engine::gl {

class GlMesh;

class GlShadowPass {
public:
    explicit GlShadowPass(std::string prelude);
    ~GlShadowPass();
    GlShadowPass(const GlShadowPass&) = delete;
    GlShadowPass& operator=(const GlShadowPass&) = delete;

    // Draws the map for `camera`; false (nothing drawn) when the settings want no shadows or
    // nothing casts one. Leaves its own framebuffer bound.
    bool Render(const Camera& camera, const Light& light, const RenderSettings& settings);

    // Makes the map at the settings' size and clears it once, so that the first frame that casts
    // a shadow does not pay for a fresh 16 MB depth map.
    void Prepare(const RenderSettings& settings);
    // Null when the shadow shader does not build (said once).
    const GlProgram* Program();
    unsigned DepthTexture() const { return _depth; }
    const glm::mat4& ShadowMatrix() const { return _matrix; }
    // One texel in map units, the normal offset in metres, the depth bias in map units.
    glm::vec3 Params() const { return _params; }
    int DrawCallsLastRender() const { return _drawCalls; }
    // Drawn into the map after the mesh renderers; null for none.
    void SetExtraCasters(IShadowCasters* casters) { _extra = casters; }
    // Metres from the camera the last map covers.
    float Reach() const { return _reach; }

private:
    static int ClampedResolution(const RenderSettings& settings);
    bool EnsureMap(int resolution);
    void Release();

    struct Caster {
        const GlMesh* mesh;
        const glm::mat4* model;
    };

    std::string _prelude;
    GlProgram _program;
    int _mvp = -1;
    bool _tried = false;
    unsigned _framebuffer = 0;
    unsigned _depth = 0;
    int _resolution = 0;
    int _filtered = -1;  // the map's filter: -1 not set yet, 0 nearest, 1 linear
    int _context = 0;
    glm::mat4 _matrix{1.0f};
    glm::vec3 _params{0.0f};
    int _drawCalls = 0;
    float _reach = 0.0f;
    std::vector<Caster> _casters;  // reused, so a frame does not allocate
    IShadowCasters* _extra = nullptr;
};

}  // namespace engine::gl
