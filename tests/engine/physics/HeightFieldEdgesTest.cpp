/*
 * Compares edge information worked out one triangle at a time with what Bullet computes for a
 * whole height field in one pass. Two shapes are built over the same samples:
 * btGenerateInternalEdgeInfo fills a map for the first, while HeightFieldEdges is asked to prepare
 * each triangle of the second. Collect gathers the triangles, with the part and index that name
 * them, and these drive both the preparing and the lookups. The entries must then match in number,
 * flags and the exact bits of their angles.
 */
#include "engine/physics/HeightFieldEdges.h"

#include <cmath>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include <BulletCollision/BroadphaseCollision/btQuantizedBvh.h>
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/CollisionShapes/btTriangleCallback.h>

namespace engine {
namespace {

struct Triangle {
    btVector3 vertices[3];
    int part = 0;
    int index = 0;
};

class Collect final : public btTriangleCallback {
public:
    void processTriangle(btVector3* v, int part, int index) override {
        // Bullet's vertex pointer is only good during the callback, so the three corners are
        // copied.
        triangles.push_back({{v[0], v[1], v[2]}, part, index});
    }
    std::vector<Triangle> triangles;
};

// Stricter than ==, which calls 0.0 and -0.0 equal although their bits differ.
bool SameBits(btScalar a, btScalar b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Flat stretches, ridges, hollows, a cliff and a sloped border: every kind of shared edge.
std::vector<float> Ground(int samples) {
    std::vector<float> heights;
    for (int z = 0; z < samples; ++z) {
        for (int x = 0; x < samples; ++x) {
            float h = 3.0f * std::sin(0.7f * static_cast<float>(x)) *
                      std::cos(0.45f * static_cast<float>(z));
            if (x < 4 && z < 4) {
                h = 1.0f;  // flat
            }
            if (x == 10) {
                h += 6.0f;  // a wall one sample wide
            }
            // Adds 0 to 0.4 in a repeating pattern: x = 2, z = 1 gives 27 % 5 = 2, so 0.2. All
            // heights stay inside the -6 to 12 range handed to the shapes.
            heights.push_back(h + 0.1f * static_cast<float>((x * 7 + z * 13) % 5));
        }
    }
    return heights;
}

TEST(HeightFieldEdges, EachTriangleLearnsWhatBulletsWholeFieldPassWouldHaveSaid) {
    static constexpr int kSamples = 17;
    const std::vector<float> heights = Ground(kSamples);
    auto field = [&heights] {
        // The shape keeps a pointer to the samples instead of a copy, so heights must outlive both
        // shapes.
        auto shape = std::make_unique<btHeightfieldTerrainShape>(kSamples, kSamples, heights.data(),
                                                                 -6.0f, 12.0f, 1, false);
        shape->setLocalScaling(btVector3(1.5f, 1.0f, 2.0f));
        return shape;
    };
    auto reference = field();
    btTriangleInfoMap expected;
    btGenerateInternalEdgeInfo(reference.get(), &expected);

    auto lazy = field();
    // The sizes here count cells, one fewer than the samples each way.
    HeightFieldEdges edges(*lazy, kSamples - 1, kSamples - 1);
    Collect all;
    const btVector3 far(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
    lazy->processAllTriangles(&all, -far, far);
    // 17 samples make 16 cells a side, with two triangles to a cell: 512.
    ASSERT_EQ(all.triangles.size(), 2u * 16u * 16u);
    // Asked in an order of its own, as contacts would come.
    for (std::size_t i = 0; i < all.triangles.size(); ++i) {
        // 389 is odd and so shares no factor with 512, which makes the stride visit each triangle
        // exactly once: 0, 389, 266 and so on. A repeat would break the check that a triangle is
        // not yet prepared.
        const Triangle& t = all.triangles[(i * 389) % all.triangles.size()];
        // Also shows that preparing a neighbour does not mark this triangle as done.
        EXPECT_FALSE(edges.IsPrepared(t.part, t.index));
        edges.Prepare(t.part, t.index, t.vertices);
        edges.Prepare(t.part, t.index, t.vertices);  // a second ask changes nothing
        EXPECT_TRUE(edges.IsPrepared(t.part, t.index));
    }

    EXPECT_EQ(edges.size(), expected.size());
    int convexEdges = 0;
    int concaveEdges = 0;
    for (const Triangle& t : all.triangles) {
        // Bullet's own key layout: the part sits above the index, shifted by 31 - 10 = 21 bits.
        // Part 3, index 5 becomes 6291461.
        const int key = (t.part << (31 - MAX_NUM_PARTS_IN_BITS)) | t.index;
        const btTriangleInfo* want = expected.find(btHashInt(key));
        const btTriangleInfo* got = edges.find(btHashInt(key));
        // Both maps may lack an entry for a triangle, but only together.
        ASSERT_EQ(want == nullptr, got == nullptr) << t.part << "/" << t.index;
        if (want == nullptr) {
            continue;
        }
        EXPECT_EQ(got->m_flags, want->m_flags) << t.part << "/" << t.index;
        EXPECT_TRUE(SameBits(got->m_edgeV0V1Angle, want->m_edgeV0V1Angle));
        EXPECT_TRUE(SameBits(got->m_edgeV1V2Angle, want->m_edgeV1V2Angle));
        EXPECT_TRUE(SameBits(got->m_edgeV2V0Angle, want->m_edgeV2V0Angle));
        // An edge without the convex flag counts as concave here, whatever the reason. The two
        // totals below keep the comparison from passing on ground of one kind.
        for (int flag : {TRI_INFO_V0V1_CONVEX, TRI_INFO_V1V2_CONVEX, TRI_INFO_V2V0_CONVEX}) {
            (want->m_flags & flag) != 0 ? ++convexEdges : ++concaveEdges;
        }
    }
    EXPECT_GT(convexEdges, 100) << "the ground has ridges";
    EXPECT_GT(concaveEdges, 100) << "and hollows";
}

TEST(HeightFieldEdges, AskingOutsideTheFieldIsHarmless) {
    const std::vector<float> heights(9, 0.0f);
    btHeightfieldTerrainShape shape(3, 3, heights.data(), -1.0f, 1.0f, 1, false);
    // The field has two by two cells. The calls try a part past the end, an index past the end and
    // a negative part, and none may leave an entry.
    HeightFieldEdges edges(shape, 2, 2);
    const btVector3 v[3] = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    edges.Prepare(4, 0, v);
    edges.Prepare(0, 2, v);
    edges.Prepare(-1, 0, v);
    EXPECT_EQ(edges.size(), 0);
}

}  // namespace
}  // namespace engine
