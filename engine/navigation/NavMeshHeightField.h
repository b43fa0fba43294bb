#pragma once
// A height field among a bake's inputs, kept as its samples rather than as triangles: it hashes
// fast, and what stands on it reads its height from the grid. Split into triangles the same way
// wherever it is needed, so the bake and the height look-ups see one surface.

#include <cstddef>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

struct NavMeshHeightField {
    int samplesX = 0;
    int samplesZ = 0;
    float cellX = 1.0f;
    float cellZ = 1.0f;
    std::vector<float> heights;  // x fastest
    glm::mat4 localToWorld{1.0f};
    bool walkable = true;
    bool mirrored = false;  // front faces keep facing up

    glm::vec3 Vertex(int x, int z) const {
        const float h = heights[static_cast<std::size_t>(z) * static_cast<std::size_t>(samplesX) +
                                static_cast<std::size_t>(x)];
        return glm::vec3(localToWorld * glm::vec4(static_cast<float>(x) * cellX, h,
                                                  static_cast<float>(z) * cellZ, 1.0f));
    }
    // Sample indices (x + z * samplesX) of the cell's triangle `half` (0 or 1), in the order
    // the bake winds them.
    void Corners(int x, int z, int half, int corner[3]) const {
        const int a = z * samplesX + x;
        const int b = a + 1;
        const int c = a + samplesX;
        const int d = c + 1;
        // Faces up: (c - a) x (b - a) has a positive y.
        if (half == 0) {
            corner[0] = a;
            corner[1] = c;
            corner[2] = b;
        } else {
            corner[0] = b;
            corner[1] = c;
            corner[2] = d;
        }
        if (mirrored) {
            const int swap = corner[1];
            corner[1] = corner[2];
            corner[2] = swap;
        }
    }
    glm::vec3 VertexAt(int sample) const { return Vertex(sample % samplesX, sample / samplesX); }
    std::size_t TriangleCount() const {
        return 2 * static_cast<std::size_t>(samplesX - 1) * static_cast<std::size_t>(samplesZ - 1);
    }
};

}  // namespace engine
