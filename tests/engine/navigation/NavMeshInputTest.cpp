/*
 * Checks which triangles are collected from a world for baking, how they are placed and oriented,
 * and how they are hashed. No mesh is baked: each test builds objects in a scene, calls Gather on
 * its world and inspects the flat vertex, index and walkable arrays. Small helpers turn those
 * arrays into corners, normals and counts. Gather takes a snapshot, so after a change to the scene
 * it has to be called again.
 */
#include "engine/navigation/NavMeshInput.h"

#include <gtest/gtest.h>

#include <memory>

#include <glm/geometric.hpp>

#include "engine/core/World.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/PrimitiveMeshes.h"
#include "tests/engine/navigation/NavigationTestScene.h"

namespace engine {
namespace {

using testing::NavigationTestScene;

// Two lookups: the index array holds three entries per triangle, and each entry names a vertex
// stored as three floats. Triangle 2, corner 1 reads entry 7; if that holds 5, the position is
// floats 15 to 17.
glm::vec3 Vertex(const NavMeshInput& input, std::size_t triangle, int corner) {
    const auto i = static_cast<std::size_t>(input.Triangles()[triangle * 3 + corner]) * 3;
    return {input.Vertices()[i], input.Vertices()[i + 1], input.Vertices()[i + 2]};
}

// The face normal as the bake reads it: (b - a) x (c - a).
glm::vec3 Normal(const NavMeshInput& input, std::size_t triangle) {
    // Swapping two corners would flip the result. The triangle needs some area, since a zero cross
    // product cannot be normalized.
    const glm::vec3 a = Vertex(input, triangle, 0);
    return glm::normalize(
        glm::cross(Vertex(input, triangle, 1) - a, Vertex(input, triangle, 2) - a));
}

// The sum is a count of walkable triangles because each triangle has one flag that is either 0 or
// 1.
int CountWalkable(const NavMeshInput& input) {
    int n = 0;
    for (const std::uint8_t w : input.Walkable()) {
        n += w;
    }
    return n;
}

TEST(NavMeshInput, GathersTheShapesUnderSurfaces) {
    struct Case {
        const char* name;
        // Stored as a function and run inside the loop, after that case's scene has been created,
        // so the objects belong to it.
        std::function<void()> build;
        std::size_t triangles;
        int walkable;
    };
    // Puts the surface on the parent and hands back the child, so geometry added there is found
    // only if a surface covers its descendants.
    const auto underSurface = [](bool walkable) -> GameObject& {
        GameObject& level = GameObject::Create("Level");
        NavigationTestScene::MarkSurface(level, walkable);
        GameObject& child = GameObject::Create("Child");
        child.GetTransform().SetParent(&level.GetTransform());
        return child;
    };
    const Case cases[] = {
        {"a drawn plane",
         [&] { underSurface(true).AddComponent<MeshFilter>().primitive = PrimitiveType::Plane; }, 2,
         2},
        {"a terrain of 3 x 4 samples",
         [&] {
             // 3 x 4 samples enclose 2 x 3 = 6 cells of two triangles each, hence 12.
             underSurface(true).AddComponent<TerrainCollider>().SetHeights(
                 3, 4, {1, 1}, std::vector<float>(12, 0.0f));
         },
         12, 12},
        {"a box collider", [&] { underSurface(true).AddComponent<BoxCollider>(); }, 12, 12},
        {"a mesh collider with its own mesh",
         [&] {
             // This plane is subdivided, so its 8 triangles cannot be mistaken for the 2 of the
             // plain drawn one.
             underSurface(true).AddComponent<MeshCollider>().SetMesh(
                 std::shared_ptr<const Mesh>(PrimitiveMeshes::Plane(4, 4, 2)));
         },
         8, 8},
        {"a trigger adds nothing",
         [&] { underSurface(true).AddComponent<BoxCollider>().SetIsTrigger(true); }, 0, 0},
        {"the drawn shape wins over the colliders",
         [&] {
             // Taking both shapes would give 2 + 12 = 14 triangles; the expected 2 shows that the
             // collider is skipped.
             GameObject& child = underSurface(true);
             child.AddComponent<MeshFilter>().primitive = PrimitiveType::Plane;
             child.AddComponent<BoxCollider>();
         },
         2, 2},
        {"an obstacle surface", [&] { underSurface(false).AddComponent<BoxCollider>(); }, 12, 0},
        {"a nested surface rules its own subtree",
         [&] {
             // The nearest surface upward decides. The box still adds its 12 triangles, because
             // obstacles have to be known to the bake, but none is walkable.
             GameObject& child = underSurface(true);
             NavigationTestScene::MarkSurface(child, false);
             child.AddComponent<BoxCollider>();
         },
         12, 0},
        {"an inactive object adds nothing",
         [&] {
             GameObject& child = underSurface(true);
             child.AddComponent<BoxCollider>();
             child.SetActive(false);
         },
         0, 0},
        {"geometry under no surface adds nothing",
         [&] { GameObject::Create("Loose").AddComponent<BoxCollider>(); }, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavigationTestScene scene;
        c.build();
        const NavMeshInput input = NavMeshInput::Gather(scene.GetEngine().GetWorld());
        EXPECT_EQ(input.TriangleCount(), c.triangles);
        EXPECT_EQ(CountWalkable(input), c.walkable);
    }
}

TEST(NavMeshInput, PlacesShapesInTheWorldWithTheirFrontFacesUp) {
    struct Case {
        const char* name;
        glm::vec3 scale;
    };
    // A negative scale on one axis reverses the order of the corners as seen from above. Unless
    // that is undone while gathering, the mirrored ground would face down.
    const Case cases[] = {{"plain", {4, 1, 2}}, {"mirrored", {-4, 1, 2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavigationTestScene scene;
        GameObject& ground =
            NavigationTestScene::Shape("Ground", PrimitiveType::Plane, {10, 2, -3}, c.scale);
        NavigationTestScene::MarkSurface(ground, true);
        GameObject& field = GameObject::Create("Field");
        field.GetTransform().SetPosition({0, 1, 0});
        // One 3 m cell with a single raised corner. The object stands at y = 1, so its heights run
        // from 1 to 2 in the world.
        field.AddComponent<TerrainCollider>().SetHeights(2, 2, {3, 3}, {0, 0, 0, 1});
        field.GetTransform().SetLocalScale(c.scale);
        NavigationTestScene::MarkSurface(field, true);

        const NavMeshInput input = NavMeshInput::Gather(scene.GetEngine().GetWorld());
        // Two triangles from the plane and two from the terrain's one cell.
        ASSERT_EQ(input.TriangleCount(), 4u);
        for (std::size_t i = 0; i < input.TriangleCount(); ++i) {
            // The terrain rises 1 m over at least 6 m once scaled, so its normals stay close to
            // vertical and clear 0.5 easily; a flipped triangle would be negative.
            EXPECT_GT(Normal(input, i).y, 0.5f) << "triangle " << i << " faces up";
        }
        EXPECT_EQ(input.BoundsMin().y, 1.0f);
        EXPECT_EQ(input.BoundsMax().y, 2.0f) << "the terrain's top corner at 1 + 1";
        // The plane ends at z = -2, so this bound comes from the terrain: 3 x 2 = 6.
        EXPECT_FLOAT_EQ(input.BoundsMax().z, 6.0f) << "3 m cells scaled by 2 along z";
    }
}

TEST(NavMeshInput, TheHashFollowsTheGeometryAndTheSettings) {
    NavigationTestScene scene;
    GameObject& ground = NavigationTestScene::Ground(20);
    const NavMeshBuildSettings settings;
    const World& world = scene.GetEngine().GetWorld();
    const std::uint64_t first = NavMeshInput::Gather(world).Hash(settings);
    // Gathered afresh, so the hash may depend only on content and not on anything particular to
    // one snapshot.
    EXPECT_EQ(NavMeshInput::Gather(world).Hash(settings), first) << "same input, same hash";
    // A shift of 1 cm must already change the hash, or a stale mesh could be taken for a current
    // one.
    ground.GetTransform().SetPosition({0, 0.01f, 0});
    const std::uint64_t moved = NavMeshInput::Gather(world).Hash(settings);
    EXPECT_NE(moved, first);
    NavMeshBuildSettings wider;
    wider.agentRadius = 1.0f;
    // Compared with the hash taken after the move: the geometry is the same in both, so the radius
    // alone makes the difference.
    EXPECT_NE(NavMeshInput::Gather(world).Hash(wider), moved);
}

}  // namespace
}  // namespace engine
