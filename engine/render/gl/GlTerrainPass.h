#pragma once
// Draws every enabled Terrain a camera sees: the near chunks inside the view, each at the level
// of detail its distance calls for, then the far ring. One program, textures bound once per
// terrain, no allocation per frame.

#include <string>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/gl/GlProgram.h"

namespace engine {
class Camera;
class Terrain;
}  // namespace engine

namespace engine::gl {

class GlTextureCache;

class GlTerrainPass {
public:
    struct View {
        glm::mat4 viewProjection{1.0f};
        glm::vec3 cameraPosition{0.0f};
        glm::vec3 towardLight{0.0f, 1.0f, 0.0f};
        glm::vec3 lightColor{0.0f};
        glm::vec3 ambientLight{0.0f};
        bool fog = false;
        glm::vec3 fogColor{0.0f};
        glm::vec2 fogRange{0.0f};
    };

    explicit GlTerrainPass(const std::string& prelude);
    ~GlTerrainPass();
    GlTerrainPass(const GlTerrainPass&) = delete;
    GlTerrainPass& operator=(const GlTerrainPass&) = delete;

    // Draw calls made.
    int Draw(const Camera& camera, const View& view, GlTextureCache& textures);
    // Starts decoding the textures the enabled terrains will draw with.
    void Prefetch(GlTextureCache& textures);
    // For the driver warm-up: null when the shader did not build.
    const GlProgram* Program() const { return _program.IsValid() ? &_program : nullptr; }

private:
    void PrepareAhead(Terrain& terrain, int columns, int rows);

    GlProgram _program;
    struct Locations {
        int model = -1, viewProjection = -1, splatOrigin = -1, farRing = -1, terrainOrigin = -1;
        int towardLight = -1, lightColor = -1, ambientLight = -1, cameraPosition = -1;
        int fogColor = -1, fogRange = -1;
    } _at;
    bool _samplersSet = false;
    // Looked up once, not by name every frame.
    unsigned _layers[5] = {};
    unsigned _sampler = 0;
    int _context = 0;
    bool _layersLoaded = false;
    std::string _splatPath;  // the splat map `_splat` holds
    unsigned _splat = 0;
};

}  // namespace engine::gl
