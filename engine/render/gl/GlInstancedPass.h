#pragma once
// Draws the scattered vegetation of every enabled Vegetation a camera sees, instanced: for each
// kind, one draw call per run of consecutive visible cells, each copy's place, scale, yaw
// and tint read from an instance buffer that is uploaded only when the copies change. Cells
// outside the view or past their kind's draw distance are skipped whole. The kinds that cast
// shadows draw into the sun's map the same way. Nothing allocates per frame.

#include <array>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/RenderStats.h"
#include "engine/render/VegetationScatter.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/IShadowCasters.h"

namespace engine {
class Camera;
class Vegetation;
}  // namespace engine

namespace engine::gl {

class GlInstancedData;

class GlInstancedPass final : public IShadowCasters {
public:
    struct View {
        glm::mat4 viewProjection{1.0f};
        glm::vec3 cameraPosition{0.0f};
        glm::vec3 towardLight{0.0f, 1.0f, 0.0f};
        glm::vec3 lightColor{0.0f};
        glm::vec3 ambientLight{0.0f};
        glm::vec3 groundAmbientLight{0.0f};
        float exposure = 1.0f;
        bool fog = false;
        glm::vec3 fogColor{0.0f};
        glm::vec2 fogRange{0.0f};
        bool shadowed = false;  // the map on unit 1 holds this view's casters
        glm::mat4 shadowMatrix{1.0f};
        glm::vec3 shadowParams{0.0f};
    };

    explicit GlInstancedPass(std::string prelude);
    ~GlInstancedPass() override;
    GlInstancedPass(const GlInstancedPass&) = delete;
    GlInstancedPass& operator=(const GlInstancedPass&) = delete;

    // Draw calls made; triangles and copies drawn are added to `stats`.
    int Draw(const Camera& camera, const View& view, RenderStats& stats);

    bool HasShadowCasters(const Camera& camera) override;
    int DrawShadowCasters(const Camera& camera, const glm::mat4& viewProjection) override;

private:
    struct Program {
        GlProgram program;
        int viewProjection = -1, cameraPosition = -1, fade = -1, color = -1;
        int towardLight = -1, lightColor = -1, ambientLight = -1, groundAmbientLight = -1;
        int exposure = -1, fogColor = -1, fogRange = -1;
        int shadowMap = -1, shadowMatrix = -1, shadowParams = -1;
        bool tried = false;
    };
    Program* Variant(bool fog, bool shadowed);
    Program* ShadowProgram();
    // The vegetation's copies placed and on the GPU; null when it has none to draw.
    GlInstancedData* Ready(Vegetation& vegetation);
    bool Visible(const Camera& camera, const Vegetation& vegetation) const;

    std::string _prelude;
    std::array<Program, 4> _variants;
    Program _shadow;
    std::vector<VegetationRun> _runs;  // reused; sized for the most cells at upload
};

}  // namespace engine::gl
