#pragma once
// Draws every enabled Terrain a camera sees: the near chunks inside the view, each at the level
// of detail its distance calls for, then the far ring. Chunks near the camera read the tiling
// textures, farther ones only their mean colours; chunks inside the sun's shadow reach look the
// shadow up. Chunks go by program, nearest first, so the depth test spares hidden ground. No
// allocation per frame.

#include <array>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/gl/GlProgram.h"

namespace engine {
class Camera;
class Terrain;
}  // namespace engine

namespace engine::gl {

class GlMesh;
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
        // The sun's shadow map, when the ground receives it (else 0).
        unsigned shadowMap = 0;
        glm::mat4 shadowMatrix{1.0f};
        glm::vec3 shadowParams{0.0f};
        float shadowReach = 0.0f;  // metres from the camera the map covers
        float lodScale = 1.0f;     // times each terrain's own level-of-detail distance
    };

    // Metres from the camera within which the ground reads its tiles.
    static constexpr float kDetailReach = 90.0f;
    // Texture units: the shadow map keeps the unit the surfaces read it from.
    static constexpr int kShadowUnit = 1;

    explicit GlTerrainPass(const std::string& prelude);
    ~GlTerrainPass();
    GlTerrainPass(const GlTerrainPass&) = delete;
    GlTerrainPass& operator=(const GlTerrainPass&) = delete;

    // Draw calls made.
    int Draw(const Camera& camera, const View& view, GlTextureCache& textures);
    // Programs bound in the last Draw.
    int ProgramBindsLastDraw() const { return _programBinds; }
    // Starts decoding the textures the enabled terrains will draw with.
    void Prefetch(GlTextureCache& textures);

    static constexpr int kProgramCount = 4;
    // For the driver warm-up: null when the shader did not build.
    const GlProgram* VariantProgram(int variant) const;

private:
    enum Variant { kDetailed = 1, kShadowed = 2, kVariants = kProgramCount };
    struct Locations {
        int model = -1, viewProjection = -1, splatOrigin = -1, farRing = -1, terrainOrigin = -1;
        int towardLight = -1, lightColor = -1, ambientLight = -1, cameraPosition = -1;
        int fogColor = -1, fogRange = -1, detailReach = -1, shadowMatrix = -1, shadowParams = -1;
        int meanGrass = -1, meanRock = -1, meanRoad = -1;
    };
    struct Program {
        GlProgram program;
        Locations at;
    };
    struct Chunk {
        int variant;
        float distance;
        const GlMesh* mesh;
    };

    void LoadLayers(GlTextureCache& textures, const std::string& splat);
    void PrepareAhead(Terrain& terrain, int columns, int rows);
    void Prepare(Program& program, const View& view, const glm::vec3& origin,
                 const glm::vec3& splatOrigin) const;

    std::array<Program, kVariants> _programs;
    bool _valid = false;
    // Looked up once, not by name every frame. Unit 0 holds the splat map.
    unsigned _layers[6] = {};
    glm::vec3 _means[6] = {};
    unsigned _sampler = 0;
    int _context = 0;
    bool _layersLoaded = false;
    std::string _splatPath;  // the splat map `_splat` holds
    unsigned _splat = 0;
    std::vector<Chunk> _chunks;  // reused, so a frame does not allocate
    int _programBinds = 0;
};

}  // namespace engine::gl
