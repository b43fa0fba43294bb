#pragma once
// Draws the 3D world with OpenGL 3.3 core (and only what GL ES 3.0 also has): every enabled
// camera in depth order, each into its viewport, with the meshes its culling mask lets through,
// one directional light, ambient light and distance fog; then the camera's image effects.
// Needs a current GL context for its whole life.

#include <filesystem>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/platform/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlRenderTarget.h"
#include "engine/render/gl/GlTextureCache.h"

namespace engine {
class Camera;
class IImageEffect;
class Mesh;
class MeshRenderer;
}  // namespace engine

namespace engine::gl {

class GlRenderer final : public IBlitter {
public:
    // `prelude` is the platform's GLSL version line.
    GlRenderer(std::string prelude, std::filesystem::path resourcesRoot);
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    bool IsReady() const { return _surface.IsValid() && _copy.IsValid(); }

    // Every camera into `framebuffer` (0 is the window), which is `width` x `height` pixels.
    void RenderCameras(unsigned framebuffer, int width, int height);

    void Blit(const RenderTexture& source, RenderTexture* destination,
              const Material* material) override;

    GlTextureCache& Textures() { return _textures; }
    const std::string& Prelude() const { return _prelude; }
    int DrawCallsLastFrame() const { return _drawCalls; }

private:
    struct DrawItem {
        MeshRenderer* renderer;
        const Mesh* mesh;
        const glm::mat4* model;
        float distance;
    };

    void RenderCamera(Camera& camera, unsigned framebuffer, const Rect& viewport);
    void CollectDrawItems(const Camera& camera, const glm::mat4& viewProjection);
    void DrawItems(const std::vector<DrawItem>& items);
    void CollectEffects(const Camera& camera);

    std::string _prelude;
    GlProgram _surface;
    GlProgram _copy;
    GlTextureCache _textures;
    unsigned _emptyVertexArray = 0;
    GlRenderTarget _effectTargets[2];

    // Uniform locations of the surface program.
    struct {
        int model, normalMatrix, viewProjection, cameraPosition, tiling, color, mainTexture,
            textured, lit, towardLight, lightColor, ambientLight, fogEnabled, fogColor, fogRange;
    } _at{};

    // Scratch lists, reused every frame so drawing does not allocate.
    std::vector<Camera*> _cameras;
    std::vector<DrawItem> _opaque;
    std::vector<DrawItem> _transparent;
    std::vector<IImageEffect*> _effects;

    unsigned _screenFramebuffer = 0;
    Rect _screenViewport;  // where a blit to the screen lands
    int _drawCalls = 0;
};

}  // namespace engine::gl
