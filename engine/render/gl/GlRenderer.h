#pragma once
// Draws the 3D world with OpenGL 3.3 core (and only what GL ES 3.0 also has): every enabled
// camera in depth order, each into its viewport, with the meshes its culling mask lets through,
// one directional light with its shadow map, ambient light from sky and ground, distance fog
// and the sky; the outlines it sees; then the camera's
// image effects.
// Needs a current GL context for its whole life.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/platform/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderStats.h"
#include "engine/render/RenderTextures.h"
#include "engine/render/gl/GlInstancedPass.h"
#include "engine/render/gl/GlOutlinePass.h"
#include "engine/render/gl/GlParticlePass.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlRenderTarget.h"
#include "engine/render/gl/GlShadowPass.h"
#include "engine/render/gl/GlSkyPass.h"
#include "engine/render/gl/GlSurfacePrograms.h"
#include "engine/render/gl/GlTerrainPass.h"
#include "engine/render/gl/GlTextureCache.h"

namespace engine {
class Camera;
class IImageEffect;
class Mesh;
class MeshRenderer;
}  // namespace engine

namespace engine::gl {

class GlRenderer final : public IBlitter, public IRenderTextureSource {
public:
    // `prelude` is the platform's GLSL version line.
    GlRenderer(std::string prelude, std::filesystem::path resourcesRoot);
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    bool IsReady() const { return _copy.IsValid(); }

    // Every camera into `framebuffer` (0 is the window), which is `width` x `height` pixels.
    void RenderCameras(unsigned framebuffer, int width, int height);

    void Blit(const RenderTexture& source, RenderTexture* destination,
              const Material* material) override;

    std::unique_ptr<RenderTexture> CreateRenderTexture() override;

    GlTextureCache& Textures() { return _textures; }
    // A scene has just been read: start on what its first frame will need.
    void PrefetchScene();
    const std::string& Prelude() const { return _prelude; }
    int DrawCallsLastFrame() const { return _drawCalls; }
    RenderStats StatsLastFrame() const {
        RenderStats stats = _stats;
        stats.drawCalls = _drawCalls;
        return stats;
    }

private:
    struct DrawItem {
        MeshRenderer* renderer;
        const Mesh* mesh;
        const glm::mat4* model;
        float distance;
        unsigned texture;   // 0: none
        unsigned features;  // GlSurfacePrograms::Feature bits
    };
    // What every surface variant needs to know about the camera being drawn.
    struct ViewUniforms {
        glm::mat4 viewProjection{1.0f};
        glm::vec3 cameraPosition{0.0f};
        glm::vec3 towardLight{0.0f, 1.0f, 0.0f};
        glm::vec3 lightColor{0.0f};
        glm::vec3 ambientLight{0.0f};
        glm::vec3 groundAmbientLight{0.0f};
        float exposure = 1.0f;
        bool shadowed = false;  // the shadow map holds this camera's casters
        bool fog = false;
        glm::vec3 fogColor{0.0f};
        glm::vec2 fogRange{0.0f};
    };

    void RenderCamera(Camera& camera, unsigned framebuffer, const Rect& viewport);
    void CollectDrawItems(const Camera& camera, const glm::mat4& viewProjection);
    void DrawItems(const std::vector<DrawItem>& items);
    void CollectEffects(const Camera& camera);
    // Offscreen cameras into their target textures, before anything reaches the screen.
    void RenderTextureCameras();

    std::string _prelude;
    GlSurfacePrograms _surfaces;
    GlProgram _copy;
    GlOutlinePass _outlines;
    GlShadowPass _shadows;
    GlSkyPass _sky;
    GlParticlePass _particles;
    GlTerrainPass _terrain;
    GlInstancedPass _instanced;
    GlTextureCache _textures;
    unsigned _emptyVertexArray = 0;
    GlRenderTarget _effectTargets[2];
    ViewUniforms _view;
    std::uint64_t _cameraStamp = 0;

    // Scratch lists, reused every frame so drawing does not allocate.
    std::vector<Camera*> _cameras;
    std::vector<Camera*> _textureCameras;
    std::vector<DrawItem> _opaque;
    std::vector<DrawItem> _transparent;
    std::vector<IImageEffect*> _effects;

    unsigned _screenFramebuffer = 0;
    Rect _screenViewport;  // where a blit to the screen lands
    int _drawCalls = 0;
    RenderStats _stats;
};

}  // namespace engine::gl
