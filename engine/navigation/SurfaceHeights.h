#pragma once
// The exact height of the walkable triangles a mesh was baked from, for what stands on the mesh.
// The navigation mesh itself is made of voxels and may lie a voxel or two off the real surface on
// slopes; objects are put on the surface under their mesh point instead. A grid over x/z lists
// the triangles of each cell, so a look-up reads a handful of triangles and never allocates; a
// height field that stands upright is read straight from its samples.

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/navigation/NavMeshHeightField.h"

namespace engine {

class NavMeshInput;

class SurfaceHeights {
public:
    SurfaceHeights() = default;
    // The walkable triangles of `input` no steeper than `maxSlopeDegrees`.
    SurfaceHeights(const NavMeshInput& input, float maxSlopeDegrees);

    // The surface height under `point` nearest to its own height and no farther than
    // `tolerance`; false when no kept triangle lies under it within that.
    bool HeightAt(const glm::vec3& point, float tolerance, float& height) const;

private:
    struct Triangle {
        glm::vec3 a;
        glm::vec3 b;
        glm::vec3 c;
    };
    // A height field whose up stays up: world x/z map back to its grid.
    struct Field {
        NavMeshHeightField samples;
        glm::vec2 origin{0.0f};
        glm::vec2 toGridX{0.0f};  // world x/z offset from the origin, dotted: grid x
        glm::vec2 toGridZ{0.0f};
    };

    void AddTriangle(const Triangle& triangle);
    void FieldHeight(const Field& field, const glm::vec3& point, float& best, float& height,
                     bool& found) const;
    static void TriangleHeight(const Triangle& tri, const glm::vec3& point, float& best,
                               float& height, bool& found);

    std::vector<Triangle> _triangles;
    std::vector<Field> _fields;
    float _minUp = 0.0f;
    std::vector<int> _cellStart;  // cells + 1 offsets into _cellItems
    std::vector<int> _cellItems;  // triangle indices, cell after cell
    float _originX = 0.0f;
    float _originZ = 0.0f;
    float _cell = 1.0f;
    int _columns = 0;
    int _rows = 0;
};

}  // namespace engine
