/*
 * Checks mesh geometry and who supplies it: the built-in shapes, the normals and validity rules of
 * a mesh, and the choice a mesh filter makes between a named shape and its own mesh. The winding
 * convention runs through it all: the cross product of a triangle's edges, taken in index order,
 * points out of the surface, and normals must agree with it. Shape tests measure this on the
 * generated triangles, while the mesh tests use small hand-made ones. Shared shapes are compared
 * by address, since users of one shape are meant to get the same object.
 */
#include "engine/scene/Mesh.h"

#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/PrimitiveMeshes.h"
#include "tests/support/TestEngine.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265f;

// Volume by the divergence theorem; positive only when every face winds outwards and the
// surface is closed.
float SignedVolume(const Mesh& mesh) {
    // Each triangle forms a tetrahedron with the origin, whose signed volume is a · (b × c) / 6.
    // On a closed surface the parts outside the shape cancel, so the origin need not be inside.
    const auto& v = mesh.Vertices();
    const auto& idx = mesh.Indices();
    float volume = 0.0f;
    // Steps by whole triangles and reads i + 2, so the index count must be a multiple of three;
    // the caller asserts IsValid first.
    for (std::size_t i = 0; i < idx.size(); i += 3) {
        volume += glm::dot(v[idx[i]], glm::cross(v[idx[i + 1]], v[idx[i + 2]])) / 6.0f;
    }
    return volume;
}

TEST(PrimitiveMeshes, EveryShapeWindsOutwardsWithMatchingUnitNormals) {
    struct Case {
        const char* name;
        std::unique_ptr<Mesh> mesh;
        // Zero also selects the upward direction for the winding check and skips the volume check.
        float volume;  // of the closed shape; 0 for the open plane
    };
    // Expected volumes come from the textbook formulas: 2 * 4 * 6 = 48 for the box, and 1.5 cubed
    // = 3.375 within the sphere's.
    Case cases[] = {
        {"box", PrimitiveMeshes::Box({2, 4, 6}), 48.0f},
        {"sphere", PrimitiveMeshes::Sphere(1.5f, 48, 24), 4.0f / 3.0f * kPi * 3.375f},
        {"cylinder", PrimitiveMeshes::Cylinder(0.5f, 2.0f, 48), kPi * 0.25f * 2.0f},
        {"cone", PrimitiveMeshes::Cone(1.0f, 3.0f, 48), kPi * 3.0f / 3.0f},
        {"plane", PrimitiveMeshes::Plane(10.0f, 4.0f, 3), 0.0f},
    };
    for (const Case& c : cases) {
        const Mesh& mesh = *c.mesh;
        // These are assertions because the loops below index vertices and normals through the
        // index list, which would read out of bounds on a broken mesh.
        ASSERT_TRUE(mesh.IsValid()) << c.name;
        ASSERT_GT(mesh.TriangleCount(), 0u) << c.name;
        ASSERT_EQ(mesh.Normals().size(), mesh.Vertices().size()) << c.name;
        ASSERT_EQ(mesh.Uvs().size(), mesh.Vertices().size()) << c.name;
        for (const glm::vec3& n : mesh.Normals()) {
            ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f) << c.name << ": unit normals";
        }
        const auto& v = mesh.Vertices();
        const auto& idx = mesh.Indices();
        int inward = 0;
        int againstNormals = 0;
        for (std::size_t i = 0; i < idx.size(); i += 3) {
            // The length is twice the triangle's area, so zero means that corners coincide or lie
            // on one line, and such a face has no direction to check.
            const glm::vec3 face = glm::cross(v[idx[i + 1]] - v[idx[i]], v[idx[i + 2]] - v[idx[i]]);
            ASSERT_GT(glm::length(face), 0.0f) << c.name << ": no degenerate triangles";
            const glm::vec3 centroid = (v[idx[i]] + v[idx[i + 1]] + v[idx[i + 2]]) / 3.0f;
            // Shapes are convex around the origin; the plane faces up.
            const glm::vec3 outward = c.volume > 0.0f ? centroid : glm::vec3(0, 1, 0);
            // Failures are counted and reported once per shape, instead of once per triangle.
            inward += glm::dot(face, outward) <= 0.0f ? 1 : 0;
            // Smooth shapes have normals that differ from the flat face, so the sum of the three
            // corners is compared, and only for pointing to the same side.
            const glm::vec3 normals =
                mesh.Normals()[idx[i]] + mesh.Normals()[idx[i + 1]] + mesh.Normals()[idx[i + 2]];
            againstNormals += glm::dot(face, normals) <= 0.0f ? 1 : 0;
        }
        EXPECT_EQ(inward, 0) << c.name << ": triangles wind clockwise seen from outside";
        EXPECT_EQ(againstNormals, 0) << c.name << ": vertex normals agree with the winding";
        if (c.volume > 0.0f) {
            // Flat triangles only approximate a curved surface, so two percent is allowed. One
            // flipped or absent face in the box would change the sum by far more.
            EXPECT_NEAR(SignedVolume(mesh), c.volume, c.volume * 0.02f)
                << c.name << ": closed, outward surface of the right size";
        }
    }
}

TEST(PrimitiveMeshes, SizesShowInTheBounds) {
    const auto box = PrimitiveMeshes::Box({2, 4, 6});
    // Sizes are full extents centred on the origin, so a width of 2 runs from -1 to 1.
    EXPECT_EQ(box->BoundsMin(), glm::vec3(-1, -2, -3));
    EXPECT_EQ(box->BoundsMax(), glm::vec3(1, 2, 3));
    const auto plane = PrimitiveMeshes::Plane(10, 4);
    // The plane lies in x and z at height 0; its second size is the depth along z, not a height.
    EXPECT_EQ(plane->BoundsMin(), glm::vec3(-5, 0, -2));
    EXPECT_EQ(plane->BoundsMax(), glm::vec3(5, 0, 2));
    for (PrimitiveType type :
         {PrimitiveType::Sphere, PrimitiveType::Cylinder, PrimitiveType::Cone}) {
        const auto unit = PrimitiveMeshes::Create(type);
        EXPECT_NEAR(unit->BoundsMax().x - unit->BoundsMin().x, 1.0f, 1e-4f)
            << EnumToString(type) << " is one unit across";
        EXPECT_NEAR(unit->BoundsMax().y - unit->BoundsMin().y, 1.0f, 1e-4f)
            << EnumToString(type) << " is one unit high";
    }
    EXPECT_EQ(PrimitiveMeshes::Create(PrimitiveType::None), nullptr);
}

TEST(PrimitiveMeshes, SharedShapesLiveAsLongAsSomeoneHoldsThem) {
    auto first = PrimitiveMeshes::Shared(PrimitiveType::Box);
    auto second = PrimitiveMeshes::Shared(PrimitiveType::Box);
    EXPECT_EQ(first.get(), second.get()) << "one box for everyone";
    EXPECT_NE(PrimitiveMeshes::Shared(PrimitiveType::Sphere).get(), first.get());
    // A weak pointer observes the box without owning it. Both strong holders must be released
    // before it can expire, which shows that the cache holds no strong reference of its own.
    std::weak_ptr<Mesh> watch = first;
    first.reset();
    second.reset();
    EXPECT_TRUE(watch.expired()) << "the cache does not keep shapes alive";
    EXPECT_EQ(PrimitiveMeshes::Shared(PrimitiveType::None), nullptr);
}

TEST(Mesh, RecalculatedNormalsFollowTheWindingAndWeighByArea) {
    Mesh mesh;
    // Two triangles sharing vertex 0: a large one facing -z and a small one facing -x.
    mesh.SetVertices({{0, 0, 0}, {0, 10, 0}, {10, 0, 0}, {0, 0, 1}, {0, 1, 0}});
    mesh.SetIndices({0, 1, 2, 0, 3, 4});
    // Taken after the vertices and indices are set, so that the increase checked below comes from
    // RecalculateNormals alone.
    const std::uint64_t before = mesh.Version();
    mesh.RecalculateNormals();
    EXPECT_GT(mesh.Version(), before) << "the renderer re-uploads";
    ASSERT_EQ(mesh.Normals().size(), 5u);
    // Vertex 1 belongs only to the large triangle: (0, 10, 0) × (10, 0, 0) = (0, 0, -100), which
    // normalises to -z.
    EXPECT_EQ(mesh.Normals()[1], glm::vec3(0, 0, -1)) << "clockwise seen from -z faces -z";
    EXPECT_NEAR(mesh.Normals()[3].x, -1.0f, 1e-6f);
    const glm::vec3 shared = mesh.Normals()[0];
    // The unnormalised cross products are (0, 0, -100) and (-1, 0, 0). Their sum gives z of about
    // -0.99995, whereas averaging unit normals would give about -0.71.
    EXPECT_LT(shared.z, -0.99f) << "the hundred-times larger face dominates the shared vertex";
    EXPECT_NEAR(glm::length(shared), 1.0f, 1e-5f);
}

TEST(Mesh, ValidityCatchesWhatWouldDrawGarbage) {
    struct Case {
        const char* what;
        std::vector<std::uint32_t> indices;
        std::size_t normals;
        std::size_t uvs;
        bool valid;
        // Last and defaulted, so rows that are not about colours can leave it out.
        std::size_t colors = 0;
    };
    // The mesh has three vertices, so valid indices are 0 to 2. A per-vertex list may be empty,
    // but once filled it must have exactly three entries.
    const Case cases[] = {
        {"a whole triangle", {0, 1, 2}, 3, 3, true},
        {"no normals or uvs yet", {0, 1, 2}, 0, 0, true},
        {"an index past the last vertex", {0, 1, 3}, 3, 3, false},
        {"half a triangle", {0, 1, 2, 0}, 3, 3, false},
        {"too few normals", {0, 1, 2}, 2, 3, false},
        {"too many uvs", {0, 1, 2}, 3, 4, false},
        {"a colour for every vertex", {0, 1, 2}, 3, 3, true, 3},
        {"too few colours", {0, 1, 2}, 3, 3, false, 2},
    };
    for (const Case& c : cases) {
        Mesh mesh;
        mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
        mesh.SetIndices(c.indices);
        // A count of zero gives an empty list, which is how a row expresses that the mesh has no
        // such data.
        mesh.SetNormals(std::vector<glm::vec3>(c.normals, glm::vec3(0, 0, -1)));
        mesh.SetUvs(std::vector<glm::vec2>(c.uvs));
        mesh.SetColors(std::vector<glm::vec4>(c.colors, glm::vec4(1.0f)));
        EXPECT_EQ(mesh.IsValid(), c.valid) << c.what;
    }
}

TEST(MeshFilter, GivesTheNamedShapeUntilACodeMeshReplacesIt) {
    // Game objects are created inside a running engine, so this test needs one although the plain
    // mesh tests do not.
    testing::TestEngine engine;
    GameObject& object = GameObject::Create("Shape");
    MeshFilter& filter = object.AddComponent<MeshFilter>();
    EXPECT_EQ(filter.GetMesh(), nullptr) << "no shape named";
    filter.primitive = PrimitiveType::Cone;
    const Mesh* cone = filter.GetMesh();
    ASSERT_NE(cone, nullptr);
    EXPECT_EQ(cone, PrimitiveMeshes::Shared(PrimitiveType::Cone).get());
    // Only the field is assigned, with no call to announce it, so GetMesh has to notice the change
    // itself.
    filter.primitive = PrimitiveType::Box;
    EXPECT_NE(filter.GetMesh(), cone) << "a changed name takes effect";

    Mesh& own = filter.EditableMesh();
    own.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    own.SetIndices({0, 1, 2});
    EXPECT_EQ(filter.GetMesh(), &own) << "a built mesh wins over the named shape";
    // Null removes the built mesh, not the shape: primitive still says Box, so the shared box is
    // returned again.
    filter.SetMesh(nullptr);
    EXPECT_EQ(filter.GetMesh(), PrimitiveMeshes::Shared(PrimitiveType::Box).get());
}

}  // namespace
}  // namespace engine
