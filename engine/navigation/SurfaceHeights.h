#pragma once
// The exact height of the walkable triangles a mesh was baked from, for what stands on the mesh.
// The navigation mesh itself is made of voxels and may lie a voxel or two off the real surface on
// slopes; objects are put on the surface under their mesh point instead. A grid over x/z lists
// the triangles of each cell, so a look-up reads a handful of triangles and never allocates.

#include <vector>

#include <glm/vec3.hpp>

namespace engine {

class NavMeshInput;

class SurfaceHeights {
public:
    SurfaceHeights() = default;
    // The triangles of `input` whose `keep` entry is non-zero.
    SurfaceHeights(const NavMeshInput& input, const std::vector<unsigned char>& keep);

    // The surface height under `point` nearest to its own height and no farther than
    // `tolerance`; false when no kept triangle lies under it within that.
    bool HeightAt(const glm::vec3& point, float tolerance, float& height) const;

private:
    struct Triangle {
        glm::vec3 a;
        glm::vec3 b;
        glm::vec3 c;
    };

    std::vector<Triangle> _triangles;
    std::vector<int> _cellStart;  // cells + 1 offsets into _cellItems
    std::vector<int> _cellItems;  // triangle indices, cell after cell
    float _originX = 0.0f;
    float _originZ = 0.0f;
    float _cell = 1.0f;
    int _columns = 0;
    int _rows = 0;
};

}  // namespace engine
