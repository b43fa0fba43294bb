// The DevPolygon terrain as the game loads it: what is drawn, what the physics collides with and
// what vehicles drive on are one surface.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshHit.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavigationModule.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Mesh.h"
#include "engine/scene/Terrain.h"
#include "tests/support/TestEngine.h"

namespace engine {
namespace {

// A ray straight down through the chunk's triangles; NaN when it meets none.
float DownThroughMesh(const Mesh& mesh, const glm::vec3& origin, float x, float z) {
    // Only the origin is added to the vertices, so this fits a terrain object that is moved but
    // neither turned nor scaled.
    const auto& v = mesh.Vertices();
    const auto& idx = mesh.Indices();
    for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
        const glm::vec3 a = origin + v[idx[t]];
        const glm::vec3 b = origin + v[idx[t + 1]];
        const glm::vec3 c = origin + v[idx[t + 2]];
        // Twice the signed area of the triangle seen from above. Its sign cancels in the divisions
        // below, so either winding works.
        const float d = (b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z);
        if (std::abs(d) < 1e-9f) {
            continue;  // a skirt, seen edge on from above
        }
        // u and w are the weights of b and c. With a (0, 0), b (2, 0), c (0, 2) in x, z and the
        // point (0.5, 1), d is 4, u is 0.25 and w is 0.5; the sum 0.75 means inside.
        const float u = ((x - a.x) * (c.z - a.z) - (c.x - a.x) * (z - a.z)) / d;
        const float w = ((b.x - a.x) * (z - a.z) - (x - a.x) * (b.z - a.z)) / d;
        // The small slack keeps a point on a shared edge from being rounded out of both
        // neighbours.
        if (u >= -1e-5f && w >= -1e-5f && u + w <= 1.0f + 1e-5f) {
            return a.y + u * (b.y - a.y) + w * (c.y - a.y);
        }
    }
    // EXPECT_NEAR fails on NaN, so a missed chunk cannot pass as a match.
    return std::numeric_limits<float>::quiet_NaN();
}

TEST(TerrainGround, RaysDownMeetTheDrawnTheCollidedAndTheDrivenGroundTogether) {
    testing::TempDir data;
    EngineOptions options = testing::TestEngineOptions(data.Path());
    options.assetsDir = SORTIE_REAL_ASSETS;
    Engine engine(options);
    GameObject& ground = GameObject::Create("Ground");
    ground.GetTransform().SetPosition({0.0f, 0.5f, 0.0f});  // the object's place counts
    ground.AddComponent<NavMeshSurface>().walkable = true;
    auto& terrain = ground.AddComponent<Terrain>();
    terrain.asset = "Terrain/DevPolygon_terrain";
    ground.AddComponent<TerrainCollider>();
    ground.AddComponent<TerrainCollider>().SetFarRing(true);
    // The terrain data is looked at, and the navigation mesh baked, only after this first frame.
    engine.Step(1.0f / 60.0f);
    ASSERT_NE(terrain.Data(), nullptr) << "the DevPolygon terrain loads";
    ASSERT_TRUE(engine.Module<NavigationModule>()->BakeActiveScene());

    const glm::vec3 origin = ground.GetTransform().GetPosition();
    int onNavMesh = 0;
    // 50 points: a scatter over the battlefield's hills, then the roads and route corners.
    for (int k = 0; k < 50; ++k) {
        float x = 0.0f;
        float z = 0.0f;
        if (k < 40) {
            // The remainder folds growing multiples into -150 to 150: k = 5 gives 365.65, then
            // 65.65, then x = -84.35. The points look scattered but are the same on each run.
            x = -150.0f + std::fmod(static_cast<float>(k) * 73.13f, 300.0f);
            z = -150.0f + std::fmod(static_cast<float>(k) * 41.71f + 17.3f, 300.0f);
        } else {
            // along runs from -55 to 55.7. Even k walk along z = -40, odd k along x = 60, with z
            // shrunk to 0.7 of it.
            const float along = static_cast<float>(k - 40) * 12.3f - 55.0f;
            x = k % 2 == 0 ? along : 60.0f;
            z = k % 2 == 0 ? -40.0f : along * 0.7f;
        }
        SCOPED_TRACE(::testing::Message() << "at x " << x << ", z " << z);
        const float height = terrain.HeightAt(x, z);

        // Chunks are 32 wide and counted from 256 below the origin, so x = -84.35 gives 171.65 /
        // 32 and chunk 5. Points within 150 of the centre land in chunks 3 to 12.
        const int cx = static_cast<int>(std::floor((x - origin.x + 256.0f) / 32.0f));
        const int cz = static_cast<int>(std::floor((z - origin.z + 256.0f) / 32.0f));
        const float drawn = DownThroughMesh(terrain.ChunkMesh(cx, cz, 0), origin, x, z);
        EXPECT_NEAR(drawn, height, 0.001f) << "the nearest chunk draws what HeightAt says";

        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({x, 200.0f, z}, {0, -1, 0}, 400.0f, Physics::kAllLayers, hit))
            << "the height field is hit from above";
        EXPECT_NEAR(hit.point.y, height, 0.05f) << "the physics collides with the drawn ground";

        NavMeshHit onMesh;
        // The nearest navigation point may lie to the side, where a slope gives another height:
        // 0.3 off on a 1 in 5 slope is already 0.06, over the tolerance. Only points straight
        // above or below are compared.
        if (NavMesh::SamplePosition({x, height, z}, onMesh, 0.5f) &&
            glm::distance(glm::vec2(onMesh.position.x, onMesh.position.z), glm::vec2(x, z)) <
                0.01f) {
            ++onNavMesh;
            EXPECT_NEAR(onMesh.position.y, height, 0.05f) << "vehicles drive on the drawn ground";
        }
    }
    // Without this floor the height check above could pass by never running.
    EXPECT_GE(onNavMesh, 30) << "most of the points lie on the navigation mesh";

    // Out over the far ring: drones meet its hills, vehicles never drive there.
    for (const glm::vec2 p : {glm::vec2(700.0f, 30.0f), glm::vec2(-420.0f, -1900.0f)}) {
        SCOPED_TRACE(::testing::Message() << "far out at x " << p.x << ", z " << p.y);
        const float height = terrain.HeightAt(p.x, p.y);
        RaycastHit hit;
        ASSERT_TRUE(
            Physics::Raycast({p.x, 900.0f, p.y}, {0, -1, 0}, 1800.0f, Physics::kAllLayers, hit));
        EXPECT_NEAR(hit.point.y, height, 0.05f);
        NavMeshHit onMesh;
        // The search radius is ten times the one used on the battlefield, which makes finding
        // nothing a stronger statement.
        EXPECT_FALSE(NavMesh::SamplePosition({p.x, height, p.y}, onMesh, 5.0f));
    }
}

}  // namespace
}  // namespace engine
