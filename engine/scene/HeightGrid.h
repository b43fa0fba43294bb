#pragma once
// A square-celled grid of ground heights in metres: samplesX by samplesZ samples (x fastest,
// rows running north from the south-west corner), `cell` metres apart. Every cell is two
// triangles split along the diagonal from its south-east to its north-west corner, the way the
// physics height field and the navigation bake split theirs, so a height read here is the
// height drawn, collided with and walked on.

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

class HeightGrid {
public:
    HeightGrid() = default;
    HeightGrid(int samplesX, int samplesZ, float cell, glm::vec2 corner,
               std::vector<float> heights);

    int SamplesX() const { return _samplesX; }
    int SamplesZ() const { return _samplesZ; }
    float Cell() const { return _cell; }
    // The south-west sample's x and z.
    glm::vec2 Corner() const { return _corner; }
    const std::vector<float>& Heights() const { return _heights; }
    bool Empty() const { return _heights.empty(); }

    // Sample (i, j), clamped to the grid.
    float Sample(int i, int j) const;
    glm::vec3 Point(int i, int j) const;
    // The surface under (x, z); outside the grid the edge height carries on.
    float HeightAt(float x, float z) const;
    // Unit normal at sample (i, j) from its neighbours.
    glm::vec3 NormalAt(int i, int j) const;

private:
    int _samplesX = 0;
    int _samplesZ = 0;
    float _cell = 1.0f;
    glm::vec2 _corner{0.0f};
    std::vector<float> _heights;
};

}  // namespace engine
