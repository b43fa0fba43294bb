/*
 * Runs a real engine on scene files written to a temporary folder and checks when meshes are
 * baked, cached, replaced and dropped. Loading a scene triggers the bake, and BakeCount together
 * with the mesh's address shows whether a cached one was used. Files must be written before the
 * load or engine start that reads them. The last test covers the static NavMesh queries, which
 * answer from the mesh currently in use.
 */
#include "engine/navigation/NavigationModule.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/World.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshData.h"
#include "tests/engine/navigation/NavigationTestScene.h"
#include "tests/support/TestEngine.h"

namespace engine {
namespace {

using testing::NavigationTestScene;

// Scene files of a field of `size` metres with one agent, written into a fresh assets folder.
class SceneFolder {
public:
    // Opening an output stream does not create missing folders, so this one has to exist before a
    // scene is written.
    SceneFolder() { std::filesystem::create_directories(_assets.Path() / "Scenes"); }
    // Writing the same name again replaces the file, which is how a test changes a scene's
    // geometry. The size becomes the plane's scale, so 30 puts the edges at -15 and 15. The rock
    // is a 2 m cube standing on the ground over x and z from 2 to 4.
    void WriteField(const std::string& name, float size, float agentSpeed = 5.0f) {
        std::ofstream out(_assets.Path() / "Scenes" / (name + ".json"));
        out << R"({ "$type": "Scene", "objects": [
              { "name": "Field", "transform": { "scale": [)"
            << size << ", 1, " << size << R"(] },
                "components": [ { "$type": "MeshFilter", "primitive": "Plane" },
                                { "$type": "NavMeshSurface" } ] },
              { "name": "Rock", "transform": { "position": [3, 1, 3], "scale": [2, 2, 2] },
                "components": [ { "$type": "MeshFilter", "primitive": "Box" },
                                { "$type": "NavMeshSurface", "walkable": false } ] },
              { "name": "Truck", "transform": { "position": [-3, 0.5, -3] },
                "components": [ { "$type": "NavMeshAgent", "speed": )"
            << agentSpeed << R"(, "radius": 0.8, "stoppingDistance": 1.5 } ] } ] })";
    }
    void WriteResource(const std::string& path, const std::string& json) {
        const std::filesystem::path file = _assets.Path() / "Resources" / (path + ".json");
        // The path may contain folders of its own, as in Navigation/NavMeshBuildSettings, so they
        // are created along with Resources.
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream is closed at the end of this statement, so the file is complete
        // when the method returns.
        std::ofstream(file) << json;
    }
    engine::EngineOptions Options(const std::filesystem::path& dataDir) const {
        engine::EngineOptions options = testing::TestEngineOptions(dataDir);
        // Assets come from this folder while data goes to the directory passed in, which keeps the
        // two apart.
        options.assetsDir = _assets.Path();
        return options;
    }

private:
    testing::TempDir _assets;
};

NavMeshAgent* FindAgent(Engine& engine) {
    return engine.GetWorld().FindObjectOfType<NavMeshAgent>();
}

TEST(NavigationModule, AScenesMeshIsBakedOnceAndReusedOnReload) {
    // Declared before the engine and so destroyed after it; the files stay in place for as long as
    // the engine may read them.
    SceneFolder folder;
    folder.WriteField("Field", 30);
    // A different size gives different geometry, so this scene cannot share the first one's mesh.
    folder.WriteField("Meadow", 24);
    testing::TempDir data;
    Engine engine(folder.Options(data.Path()));
    auto& navigation = *engine.Module<NavigationModule>();

    ASSERT_TRUE(engine.Scenes().LoadScene("Field"));
    EXPECT_EQ(navigation.BakeCount(), 1);
    // Kept for comparing addresses: getting the same pointer again shows that the cached mesh
    // itself is back in use.
    const NavMeshData* first = navigation.Mesh();
    ASSERT_NE(first, nullptr);

    ASSERT_TRUE(engine.Scenes().LoadScene("Field"));
    EXPECT_EQ(navigation.BakeCount(), 1) << "the same scene again: no second bake";
    EXPECT_EQ(navigation.Mesh(), first);

    // An asynchronous load is carried out during the following step, so the bake count is read
    // only after it.
    engine.Scenes().LoadSceneAsync("Meadow");
    engine.Step(NavigationTestScene::kFrame);
    EXPECT_EQ(navigation.BakeCount(), 2) << "another scene bakes its own";
    engine.Scenes().LoadSceneAsync("Field");
    engine.Step(NavigationTestScene::kFrame);
    EXPECT_EQ(navigation.BakeCount(), 2) << "and the first is still cached";
    EXPECT_EQ(navigation.Mesh(), first);

    // Same name, new size: a cache that went by the scene's name alone would return the 30 m mesh
    // here.
    folder.WriteField("Field", 40);
    ASSERT_TRUE(engine.Scenes().LoadScene("Field"));
    EXPECT_EQ(navigation.BakeCount(), 3) << "changed geometry under the same name bakes anew";
    EXPECT_NE(navigation.Mesh(), nullptr);
}

TEST(NavigationModule, AgentsOfAReloadedSceneDriveOnTheCachedMesh) {
    SceneFolder folder;
    folder.WriteField("Field", 30, 4.0f);
    testing::TempDir data;
    Engine engine(folder.Options(data.Path()));
    for (int load = 0; load < 2; ++load) {
        SCOPED_TRACE(load == 0 ? "first load" : "reload");
        ASSERT_TRUE(engine.Scenes().LoadScene("Field"));
        // Looked up after each load, because a reload replaces the scene's objects and a pointer
        // from the first round would no longer be valid.
        NavMeshAgent* agent = FindAgent(engine);
        ASSERT_NE(agent, nullptr);
        EXPECT_EQ(agent->GetSpeed(), 4.0f) << "fields come from the scene file";
        EXPECT_EQ(agent->GetRadius(), 0.8f);
        EXPECT_EQ(agent->GetStoppingDistance(), 1.5f);
        // The straight line from (-3, -3) to (8, 8) runs through the middle of the rock, so
        // arriving takes a route around it.
        ASSERT_TRUE(agent->SetDestination({8, 0, 8}));
        // Pending has to be tested too: right after the request there may be no path yet, and the
        // loop would end before the first step. The 600 steps keep a stuck agent from looping
        // forever.
        for (int i = 0; i < 600 && (agent->PathPending() || agent->HasPath()); ++i) {
            engine.Step(NavigationTestScene::kFrame);
        }
        EXPECT_TRUE(agent->IsOnNavMesh());
        EXPECT_LE(glm::distance(agent->GetTransform().GetPosition(), glm::vec3(8, 0, 8)), 1.55f)
            << "past the rock to within its stopping distance";
    }
    EXPECT_EQ(engine.Module<NavigationModule>()->BakeCount(), 1);
}

TEST(NavigationModule, ASceneWithoutSurfacesHasNoMesh) {
    SceneFolder folder;
    folder.WriteField("Field", 30);
    testing::TempDir data;
    Engine engine(folder.Options(data.Path()));
    ASSERT_TRUE(engine.Scenes().LoadScene("Field"));
    ASSERT_NE(engine.Module<NavigationModule>()->Mesh(), nullptr);
    EXPECT_TRUE(NavMesh::IsBaked());
    // Leaves the scene active but empty. The bake that follows finds no surfaces, returns false
    // and must also take the earlier mesh out of use.
    engine.GetWorld().DestroySceneObjects(engine.GetWorld().ActiveScene());
    EXPECT_FALSE(engine.Module<NavigationModule>()->BakeActiveScene());
    EXPECT_FALSE(NavMesh::IsBaked()) << "the old scene's mesh is not kept in use";
    NavMeshHit hit;
    // The origin was on the old mesh, so a hit here would mean that queries still read it.
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 10.0f));
}

TEST(NavigationModule, TheBuildSettingsComeFromTheirAsset) {
    SceneFolder folder;
    folder.WriteField("Field", 30);
    // Written before the engine is created, since the settings are checked before any scene has
    // been loaded.
    folder.WriteResource("Navigation/NavMeshBuildSettings",
                         R"({ "$type": "NavMeshBuildSettings", "agentRadius": 2.0 })");
    testing::TempDir data;
    Engine engine(folder.Options(data.Path()));
    EXPECT_EQ(engine.Module<NavigationModule>()->Settings().agentRadius, 2.0f);
    ASSERT_TRUE(engine.Scenes().LoadScene("Field"));
    NavMeshHit hit;
    // Asks from far outside, so the answer is the mesh's edge on the +x side. The field ends at
    // 15, and a radius of 2 moves the edge to 13 at most; one more metre is allowed for voxel
    // rounding.
    ASSERT_TRUE(NavMesh::FindClosestPoint({40, 0, 0}, hit));
    EXPECT_LE(hit.position.x, 15.0f - 2.0f) << "the mesh keeps the wider radius off the edge";
    EXPECT_GT(hit.position.x, 15.0f - 2.0f - 1.0f);
}

TEST(NavMesh, SamplePositionFindsTheNearestPointWithinReach) {
    NavigationTestScene scene;
    NavigationTestScene::Ground(20);
    scene.Bake();
    struct Case {
        glm::vec3 source;
        float maxDistance;
        bool found;
        glm::vec3 expected;
    };
    // The point 4 m up is found with a reach of 5 but not 3. From x = 14 the mesh's edge near 9.2
    // is about 4.8 m away, so 5.2 reaches it and 3 does not.
    const Case cases[] = {
        {{1, 0, 2}, 0.5f, true, {1, 0, 2}},     {{1, 4, 2}, 5.0f, true, {1, 0, 2}},
        {{1, 4, 2}, 3.0f, false, {}},           {{14, 0, 0}, 3.0f, false, {}},
        {{14, 0, 0}, 5.2f, true, {9.2f, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.source.x) + " reach " +
                     ::testing::PrintToString(c.maxDistance));
        NavMeshHit hit;
        EXPECT_EQ(NavMesh::SamplePosition(c.source, hit, c.maxDistance), c.found);
        // The flag inside the result has to agree with the return value, for misses as well as
        // hits.
        EXPECT_EQ(hit.hit, c.found);
        if (c.found) {
            EXPECT_LT(glm::distance(hit.position, c.expected), 0.4f);
            EXPECT_NEAR(hit.position.y, 0.0f, 1e-4f) << "on the ground's surface";
            // The distance is measured in 3D from the point asked about, so height counts towards
            // the reach.
            EXPECT_NEAR(hit.distance, glm::distance(c.source, hit.position), 1e-4f);
        }
    }
    NavMeshHit far;
    // Takes no reach, so even a point hundreds of metres away gets an answer.
    EXPECT_TRUE(NavMesh::FindClosestPoint({200, 50, -300}, far));
    EXPECT_LT(glm::distance(far.position, glm::vec3(9.2f, 0, -9.2f)), 0.5f) << "the nearest corner";
}

}  // namespace
}  // namespace engine
