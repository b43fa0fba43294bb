#pragma once
// Placement of scattered vegetation: a jittered grid of candidates per rule, thinned by the
// ground layer's weight, the slope, the keep-out areas and the spacing to copies already
// placed, all from a seeded hash so the same seed gives the same battlefield on every machine.
// Copies are spaced as at full density and then thinned, so a lower density keeps a subset of
// the copies of a higher one: quality presets thin the same woods rather than growing new ones.
// Then the copies are grouped into square cells the renderer culls as a whole.

#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/VegetationRule.h"

namespace engine {

class Frustum;

// What placement reads of the ground.
class IScatterGround {
public:
    virtual ~IScatterGround() = default;
    virtual float HeightAt(float x, float z) const = 0;
    // Up component of the ground's unit normal (1 on level ground).
    virtual float UpAt(float x, float z) const = 0;
    // Weight 0..1 of splat `layer` at (x, z).
    virtual float LayerWeight(int layer, float x, float z) const = 0;
};

// One copy, laid out as the GPU reads it (two vec4s).
struct VegetationInstance {
    glm::vec3 position{0.0f};
    float scale = 1.0f;
    glm::vec3 tint{1.0f};
    float yaw = 0.0f;  // radians about +y
};
static_assert(sizeof(VegetationInstance) == 8 * sizeof(float));

struct VegetationCell {
    int begin = 0;  // first copy in the rule's sorted list
    int count = 0;
    glm::vec3 centre{0.0f};
    float radius = 0.0f;  // holds every copy's whole model
};

// A stretch of consecutive copies to draw in one call.
struct VegetationRun {
    int begin = 0;
    int count = 0;
};

struct ScatterArea {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
};

// One list of copies per rule, in rule order. `density` (0..1) scales every rule's density.
std::vector<std::vector<VegetationInstance>> ScatterVegetation(
    const IScatterGround& ground, std::span<const VegetationRule> rules,
    std::span<const VegetationKeepOut> keepOut, ScatterArea area, float density,
    std::uint32_t seed);

// Sorts `instances` into square cells of `cellSize` metres (rows south to north, west to east
// in each) and answers the cells; `modelRadius` is the model's bounding radius at scale 1 and
// `modelHeight` its centre's height above the origin.
std::vector<VegetationCell> GroupVegetationCells(std::vector<VegetationInstance>& instances,
                                                 float cellSize, float modelRadius,
                                                 float modelHeight);

// Which cells a cull keeps by the distance of their centre from the eye: the near model's
// band and the far model's split there, so each cell is drawn once.
struct VegetationBand {
    float from = 0.0f;
    float to = 1e30f;
};

// The cells the frustum holds within `maxDistance` of `eye` (and whose centre lies in `band`),
// consecutive ones merged into one run. `runs` is cleared first; with capacity for every cell
// it never allocates. Answers the copies the runs hold.
int CullVegetationCells(std::span<const VegetationCell> cells, const Frustum& frustum,
                        const glm::vec3& eye, float maxDistance, std::vector<VegetationRun>& runs,
                        VegetationBand band = {});

}  // namespace engine
