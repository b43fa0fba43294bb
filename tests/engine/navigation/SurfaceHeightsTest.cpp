/*
 * Checks that ground heights read from a height field's samples agree with heights read from the
 * same surface given as loose triangles. Ground makes the samples, AddHeightField places them, and
 * AsMesh copies the resulting triangles into a second input. One SurfaceHeights is built over each
 * input and both are asked about the same points, so each answer is the yardstick for the other. A
 * last test covers a field that is not walkable.
 */
#include "engine/navigation/SurfaceHeights.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/navigation/NavMeshInput.h"
#include "engine/scene/Mesh.h"

namespace engine {
namespace {

constexpr float kMaxSlope = 45.0f;

// Rolling ground with a cliff across it, too steep to stand on.
std::vector<float> Ground(int samplesX, int samplesZ) {
    std::vector<float> heights;
    // Samples go row by row with x running fastest, so sample (x, z) sits at index z * samplesX +
    // x.
    for (int z = 0; z < samplesZ; ++z) {
        for (int x = 0; x < samplesX; ++x) {
            float h = 0.8f * std::sin(0.9f * static_cast<float>(x)) +
                      0.5f * std::cos(0.6f * static_cast<float>(z));
            if (x >= 6) {
                // With cells 2 wide the step rises about 9.2 over 2, near 78 degrees and well past
                // kMaxSlope, while the waves alone stay below the limit.
                h += 9.0f;  // the cliff between samples 5 and 6
            }
            heights.push_back(h);
        }
    }
    return heights;
}

// The same triangles handed over as a plain mesh, which is read triangle by triangle.
NavMeshInput AsMesh(const NavMeshInput& field) {
    Mesh mesh;
    std::vector<glm::vec3> vertices;
    const std::vector<float>& v = field.Vertices();
    // The field keeps its vertices as a flat run of x, y, z, so the count must be a multiple of
    // three.
    for (std::size_t i = 0; i < v.size(); i += 3) {
        vertices.emplace_back(v[i], v[i + 1], v[i + 2]);
    }
    std::vector<std::uint32_t> indices(field.Triangles().begin(), field.Triangles().end());
    mesh.SetVertices(std::move(vertices));
    mesh.SetIndices(std::move(indices));
    NavMeshInput input;
    // The identity is right here because the copied vertices already carry the field's placement;
    // applying it again would move the mesh off the field.
    input.AddMesh(mesh, glm::mat4(1.0f), true);
    return input;
}

TEST(SurfaceHeights, AFieldReadFromItsSamplesAgreesWithItsTriangles) {
    struct Case {
        const char* name;
        glm::mat4 placement;
        float cellX, cellZ;
    };
    const glm::mat4 moved = glm::translate(glm::mat4(1.0f), {-7.0f, 2.0f, 4.0f});
    // The glm calls apply from the inside out: scale first, then turn, then move. The tilt shifts
    // each sample's z by its height, so seen from above those samples no longer form a regular
    // grid.
    const Case cases[] = {
        {"moved", moved, 2.0f, 1.5f},
        {"turned about up and scaled",
         glm::scale(glm::rotate(moved, 0.7f, {0, 1, 0}), {1.5f, 2.0f, 0.5f}), 2.0f, 2.0f},
        {"mirrored", glm::scale(moved, {-1.0f, 1.0f, 1.0f}), 2.0f, 2.0f},
        {"negative cells", moved, -2.0f, 1.0f},
        {"tilted, read as triangles", glm::rotate(moved, 0.2f, {1, 0, 0}), 2.0f, 2.0f},
    };
    constexpr int kSamplesX = 12;
    constexpr int kSamplesZ = 9;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavMeshInput field;
        field.AddHeightField(kSamplesX, kSamplesZ, c.cellX, c.cellZ, Ground(kSamplesX, kSamplesZ),
                             c.placement, true);
        const NavMeshInput mesh = AsMesh(field);
        ASSERT_EQ(field.TriangleCount(), mesh.TriangleCount());
        const SurfaceHeights fromSamples(field, kMaxSlope);
        const SurfaceHeights fromTriangles(mesh, kMaxSlope);

        const glm::vec3 low = field.BoundsMin();
        const glm::vec3 high = field.BoundsMax();
        int found = 0;
        int missed = 0;
        // The 40 by 40 points span the bounds plus a margin of 1 on each side. For a field 22
        // wide, i = 0 gives low.x - 1 + 24 * 0.37 / 40, about 0.78 outside.
        for (int i = 0; i < 40; ++i) {
            for (int j = 0; j < 40; ++j) {
                // A little past the bounds on every side, off the grid's lines.
                const glm::vec3 point(low.x - 1.0f + (high.x - low.x + 2.0f) * (i + 0.37f) / 40.0f,
                                      0.5f * (low.y + high.y),
                                      low.z - 1.0f + (high.z - low.z + 2.0f) * (j + 0.61f) / 40.0f);
                float a = -1.0f;
                float b = -1.0f;
                const bool hitA = fromSamples.HeightAt(point, 100.0f, a);
                const bool hitB = fromTriangles.HeightAt(point, 100.0f, b);
                // Both must agree on whether there is ground before the heights mean anything; a
                // mismatch ends the whole test, later cases included.
                ASSERT_EQ(hitA, hitB) << point.x << ", " << point.z;
                if (hitA) {
                    EXPECT_NEAR(a, b, 1e-4f) << point.x << ", " << point.z;
                    ++found;
                } else {
                    ++missed;
                }
            }
        }
        EXPECT_GT(found, 400) << "most points stand on the ground";
        EXPECT_GT(missed, 50) << "the cliff and the margin stand on nothing";
    }
}

TEST(SurfaceHeights, AnObstacleFieldHoldsNoOneUp) {
    NavMeshInput input;
    // The point asked about lies exactly on this flat field, so only the final false, not
    // walkable, can turn the answer down.
    input.AddHeightField(3, 3, 1.0f, 1.0f, std::vector<float>(9, 1.0f), glm::mat4(1.0f), false);
    const SurfaceHeights surface(input, kMaxSlope);
    float height = 0.0f;
    EXPECT_FALSE(surface.HeightAt({1.0f, 1.0f, 1.0f}, 5.0f, height));
}

}  // namespace
}  // namespace engine
