/*
 * Drives MeshCollider in both its modes through a running physics scene. As a plain triangle
 * surface it is probed with downward rays; as a convex solid it is dropped onto a box and must
 * come to rest. Cube and Ramp build the small meshes whose expected heights can be worked out by
 * hand.
 */
#include "engine/physics/MeshCollider.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/physics/Physics.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/Mesh.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace engine {
namespace {

using testing::PhysicsTestScene;

std::shared_ptr<Mesh> Cube(float half) {
    auto mesh = std::make_shared<Mesh>();
    std::vector<glm::vec3> vertices;
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick the sides: 1 for x, 2 for y, 4 for z. Corner 5 is thus (half, -half,
        // half).
        vertices.push_back({i & 1 ? half : -half, i & 2 ? half : -half, i & 4 ? half : -half});
    }
    mesh->SetVertices(std::move(vertices));
    mesh->SetIndices({0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                      2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3});
    return mesh;
}

std::shared_ptr<Mesh> Ramp() {
    // From (0, 0, 0) up to (0, 2, 4): a 2 in 4 slope along z, 4 m wide.
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({{-2, 0, 0}, {2, 0, 0}, {2, 2, 4}, {-2, 2, 4}});
    // Both triangles are wound so that their normals point up, towards the rays.
    mesh->SetIndices({0, 2, 1, 0, 3, 2});
    return mesh;
}

TEST(MeshCollider, StaticTrianglesAreHitWhereTheScaledObjectPutsThem) {
    PhysicsTestScene scene;
    GameObject& ramp = PhysicsTestScene::Object("Ramp", {10, 0, 0});
    // The rise becomes 4 over 4, a 45 degree slope, so the normal's y is 1 / sqrt(2).
    ramp.GetTransform().SetLocalScale({1, 2, 1});  // twice as steep
    ramp.AddComponent<MeshCollider>().SetMesh(Ramp());
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({10.5f, 20, 2}, {0, -1, 0}, 100, Physics::kAllLayers, hit));
    EXPECT_NEAR(hit.point.y, 2.0f, 1e-3f) << "half way up, scaled by two";
    EXPECT_NEAR(hit.normal.y, 1.0f / std::sqrt(2.0f), 1e-3f);
    // The ramp ends at z = 4, so a ray at z = 5 passes it.
    EXPECT_FALSE(Physics::Raycast({10.5f, 20, 5}, {0, -1, 0}, 100, Physics::kAllLayers, hit));
}

TEST(MeshCollider, AConvexMeshIsASolidPartOfItsBody) {
    PhysicsTestScene scene;
    PhysicsTestScene::StaticBox("Ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject& crate = PhysicsTestScene::Object("Crate", {0, 3, 0});
    // Without a mesh of its own the collider takes its filter's.
    crate.AddComponent<MeshFilter>().SetMesh(Cube(0.5f));
    auto& collider = crate.AddComponent<MeshCollider>();
    collider.SetConvex(true);
    auto& body = crate.AddComponent<Rigidbody>();
    scene.Seconds(2.0f);
    EXPECT_EQ(collider.GetAttachedRigidbody(), &body);
    // The ground's top is at 0, and the cube's centre rests half a side above it.
    EXPECT_NEAR(body.GetPosition().y, 0.5f, 0.03f) << "resting on its face";

    // A plain mesh never moves with a dynamic body's mass; it stays a surface that rides along.
    collider.SetConvex(false);
    body.SetPosition({0, 3, 0});
    scene.Seconds(1.0f);
    // A second of free fall covers about 4.9 m, from 3 to near -1.9, which is only possible
    // straight through the ground.
    EXPECT_LT(body.GetPosition().y, -1.0f) << "nothing solid is left on the body";
}

}  // namespace
}  // namespace engine
