/*
 * Builds terrain chunks from a synthetic height grid and checks their geometry: neighbours of
 * different detail share edge points, each level covers its full square, and border chunks hang
 * skirts. The tests work on finished vertices and indices, picking out edges with OnLine and
 * comparing points with Holds. The last test leaves the mesher aside and checks how a height grid
 * interpolates within one cell.
 */
#include "engine/scene/TerrainMesher.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/scene/HeightGrid.h"
#include "engine/scene/Mesh.h"

namespace engine {
namespace {

// 129 x 129 samples of rough hills, so every level of detail drops real detail.
HeightGrid Hills() {
    // Samples go in row by row with i running fastest. At 2 m spacing from -64, sample 32 lies at
    // 0 and sample 64 at 64, the line the edge test looks at. The modulo term adds steps of up to
    // 0.5 m between neighbours.
    std::vector<float> heights;
    for (int j = 0; j < 129; ++j) {
        for (int i = 0; i < 129; ++i) {
            heights.push_back(3.0f * std::sin(0.37f * static_cast<float>(i)) *
                                  std::cos(0.23f * static_cast<float>(j)) +
                              0.05f * static_cast<float>((i * 7 + j * 13) % 11));
        }
    }
    return HeightGrid(129, 129, 2.0f, {-64.0f, -64.0f}, std::move(heights));
}

bool Holds(const std::vector<glm::vec3>& points, const glm::vec3& p) {
    for (const glm::vec3& q : points) {
        if (glm::distance(p, q) < 1e-4f) {
            return true;
        }
    }
    return false;
}

// The distinct vertex positions on the line x = `at` (z = `at` when `alongX` is false).
std::vector<glm::vec3> OnLine(const Mesh& mesh, bool alongX, float at) {
    std::vector<glm::vec3> found;
    for (const glm::vec3& v : mesh.Vertices()) {
        // Height counts in the comparison, so a surface point and the skirt point straight below
        // it are both kept, while repeated vertices merge into one.
        if (std::abs((alongX ? v.x : v.z) - at) < 1e-4f && !Holds(found, v)) {
            found.push_back(v);
        }
    }
    return found;
}

TEST(TerrainMesher, ChunksOfAnyTwoLevelsMeetOnTheSameEdgePoints) {
    const HeightGrid grid = Hills();
    for (int a = 0; a < TerrainMesher::kLevels; ++a) {
        for (int b = 0; b < TerrainMesher::kLevels; ++b) {
            SCOPED_TRACE(::testing::Message() << "levels " << a << " and " << b);
            // West chunk (samples 32..64) beside the east one (64..96): the shared line x = 64;
            // south chunk beside the north one: z = 64.
            Mesh west;
            Mesh east;
            TerrainMesher::BuildChunk(grid, 32, 32, 32, a, west);
            TerrainMesher::BuildChunk(grid, 64, 32, 32, b, east);
            Mesh south;
            Mesh north;
            TerrainMesher::BuildChunk(grid, 64, 32, 32, a, south);
            TerrainMesher::BuildChunk(grid, 64, 64, 32, b, north);
            for (const auto& [one, other, alongX] :
                 {std::tuple{&west, &east, true}, std::tuple{&south, &north, false}}) {
                const auto mine = OnLine(*one, alongX, 64.0f);
                const auto theirs = OnLine(*other, alongX, 64.0f);
                // 32 cells have 33 samples along an edge. Coarse levels must keep them all too, or
                // a finer neighbour would leave cracks.
                ASSERT_EQ(mine.size(), 33u) << "every sample along the shared edge";
                for (const glm::vec3& p : mine) {
                    EXPECT_TRUE(Holds(theirs, p))
                        << "(" << p.x << ", " << p.y << ", " << p.z << ") is on one side only";
                }
                // The reverse pass is needed because only the first side's count is fixed; an
                // extra point on the other side would show up only here.
                for (const glm::vec3& p : theirs) {
                    EXPECT_TRUE(Holds(mine, p))
                        << "(" << p.x << ", " << p.y << ", " << p.z << ") is on one side only";
                }
            }
        }
    }
}

TEST(TerrainMesher, EveryLevelCoversItsWholeChunkFacingUp) {
    const HeightGrid grid = Hills();
    for (int level = 0; level < TerrainMesher::kLevels; ++level) {
        SCOPED_TRACE(::testing::Message() << "level " << level);
        Mesh chunk;
        TerrainMesher::BuildChunk(grid, 16, 16, 32, level, chunk);  // inside: no skirts
        ASSERT_TRUE(chunk.IsValid());
        float area = 0.0f;
        const auto& v = chunk.Vertices();
        const auto& idx = chunk.Indices();
        for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
            // The y part of this cross product is twice the triangle's area seen from above, and
            // it is positive when the triangle faces up.
            const glm::vec3 n = glm::cross(v[idx[t + 1]] - v[idx[t]], v[idx[t + 2]] - v[idx[t]]);
            EXPECT_GT(n.y, 0.0f) << "triangle " << t / 3 << " faces down or is flat";
            area += 0.5f * n.y;
        }
        // 32 cells of 2 m make 64 m a side. With all triangles facing up, a hole would lower the
        // sum and an overlap would raise it.
        EXPECT_NEAR(area, 64.0f * 64.0f, 0.01f) << "no hole and no overlap over 64 m x 64 m";
        if (level > 0) {
            Mesh finer;
            TerrainMesher::BuildChunk(grid, 16, 16, 32, level - 1, finer);
            EXPECT_LT(chunk.TriangleCount(), finer.TriangleCount()) << "a coarser level is cheaper";
        }
    }
}

TEST(TerrainMesher, ChunksOnTheGridsEdgeHangASkirtOutward) {
    const HeightGrid grid = Hills();
    Mesh corner;
    TerrainMesher::BuildChunk(grid, 0, 0, 32, 2, corner);
    const auto low = OnLine(corner, true, -64.0f);
    int below = 0;
    for (const glm::vec3& p : low) {
        // Counts points a full skirt depth under the terrain, with 1 cm of tolerance; the surface
        // points on the same line add 0.
        below += p.y < grid.HeightAt(p.x, p.z) - TerrainMesher::kSkirtDepth + 0.01f ? 1 : 0;
    }
    EXPECT_EQ(below, 33) << "the west edge hangs a skirt below each of its samples";
}

TEST(HeightGrid, ACellIsTwoTrianglesSplitFromSouthEastToNorthWest) {
    // sw, se, nw at 0 and ne at 1: the south-west triangle is flat, the north-east one rises.
    const HeightGrid cell(2, 2, 2.0f, {10.0f, 20.0f}, {0.0f, 0.0f, 0.0f, 1.0f});
    struct Case {
        float x, z, height;
    };
    // The offset from the corner is divided by the 2 m spacing: (11.5, 21.5) gives 0.75 and 0.75,
    // so the height is 1 - (0.25 + 0.25) = 0.5. The centre row tells the split apart from other
    // schemes: bilinear blending would give 0.25 there, and the opposite diagonal 0.5. Points
    // outside take the nearest edge value, here the north-east and south-west corners.
    const Case cases[] = {
        {10.5f, 20.5f, 0.0f},  // south-west half
        {11.0f, 21.0f, 0.0f},  // on the diagonal
        {11.5f, 21.5f, 0.5f},  // north-east half: 1 - (0.25 + 0.25)
        {12.0f, 22.0f, 1.0f},  // the north-east sample
        {12.0f, 21.0f, 0.5f},  // east edge, half way
        {30.0f, 30.0f, 1.0f},  // beyond the grid: the edge carries on
        {0.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(cell.HeightAt(c.x, c.z), c.height, 1e-5f) << "at " << c.x << ", " << c.z;
    }
}

}  // namespace
}  // namespace engine
