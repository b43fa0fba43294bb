/*
 * Drives the scene manager through a running engine and checks which scene is active, which
 * objects live and what is logged. A load asked for with LoadSceneAsync is carried out by the next
 * frame, so these tests request it, step once and then look at the operation. Components from the
 * scene files serve as markers: a link that goes with its scene and a keeper that stays. The last
 * test uses its own copy of the assets so that it can add unusable scenes.
 */
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/World.h"
#include "tests/engine/scene/SceneTestTypes.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestEngine.h"

namespace engine {
namespace {

using testing::TestKeeper;
using testing::TestLink;

TEST(SceneManager, TheBuildListIsTheScenesFolder) {
    testing::TestEngine engine;
    // Names come without folder or extension, and the comparison includes their order.
    EXPECT_EQ(engine->Scenes().BuildScenes(),
              (std::vector<std::string>{"Bootstrap", "First", "Second"}));
}

TEST(SceneManager, UnknownNameIsRefusedAtOnce) {
    testing::TestEngine engine;
    testing::ConsoleCapture console;
    SceneLoadOperation load = engine->Scenes().LoadSceneAsync("Nowhere");
    EXPECT_FALSE(load.IsValid());
    // A refused operation does not become done, so code that waits on IsDone must look at IsValid
    // first.
    EXPECT_FALSE(load.IsDone());
    EXPECT_EQ(console.Count(LogKind::Error), 1);
    EXPECT_TRUE(console.Contains("Nowhere"));
    // Seen from the scenes folder this path would lead to an existing scene, yet it is refused: a
    // scene is asked for by its name in the build list.
    EXPECT_FALSE(engine->Scenes().LoadSceneAsync("../Scenes/First").IsValid());
}

TEST(SceneManager, LoadCompletesOnAFrameWithTheSceneAwake) {
    testing::TestEngine engine;
    SceneLoadOperation load = engine->Scenes().LoadSceneAsync("First");
    ASSERT_TRUE(load.IsValid());
    EXPECT_FALSE(load.IsDone()) << "the load runs on the next frame";
    engine.Frames(1);
    EXPECT_TRUE(load.IsDone());
    EXPECT_EQ(engine->Scenes().ActiveSceneName(), "First");
    auto links = engine->GetWorld().FindObjectsOfType<TestLink>();
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0]->awakeCount, 1);
    ASSERT_TRUE(links[0]->Target);
    EXPECT_EQ(links[0]->Target->GetName(), "Keeper") << "paths in a scene start at a root";
}

TEST(SceneManager, AFirstSceneThatNeedsItsBootSceneLoadsThatOneFirst) {
    {
        testing::TestEngine engine;
        ASSERT_TRUE(engine->Scenes().LoadFirstScene("Second"));
        EXPECT_EQ(engine->Scenes().ActiveSceneName(), "First") << "Second names First as boot";
        // LaunchScene keeps the scene that was asked for, so the boot scene can go on to it.
        EXPECT_EQ(engine->Scenes().LaunchScene(), "Second");
    }
    testing::TestEngine plain;
    ASSERT_TRUE(plain->Scenes().LoadFirstScene("First"));
    EXPECT_EQ(plain->Scenes().ActiveSceneName(), "First");
    EXPECT_EQ(plain->Scenes().LaunchScene(), "") << "no boot scene was put in its place";
    EXPECT_FALSE(plain->Scenes().LoadFirstScene("Nowhere"));
}

TEST(SceneManager, KeptObjectsSurviveTwoLoads) {
    testing::TestEngine engine;
    ASSERT_TRUE(engine->Scenes().LoadScene("First"));
    engine.Frames(1);
    auto* keeper = engine->GetWorld().FindObjectOfType<TestKeeper>();
    ASSERT_NE(keeper, nullptr);
    // A Ref turns false once its object is destroyed, so it can be tested after a load, when a raw
    // pointer might dangle.
    Ref<TestKeeper> kept(keeper);
    Ref<TestLink> local(engine->GetWorld().FindObjectOfType<TestLink>());
    ASSERT_TRUE(local);

    SceneLoadOperation second = engine->Scenes().LoadSceneAsync("Second");
    engine.Frames(1);
    ASSERT_TRUE(second.IsDone());
    EXPECT_TRUE(kept) << "kept across the first load";
    EXPECT_FALSE(local) << "the old scene's objects are gone";
    auto* thing = engine->GetWorld().FindObjectOfType<TestLink>();
    ASSERT_NE(thing, nullptr);
    // The link in this scene names itself as its peer, so the reference must resolve to the newly
    // built object.
    EXPECT_EQ(thing->Peer.Get(), thing);

    SceneLoadOperation third = engine->Scenes().LoadSceneAsync("Bootstrap");
    engine.Frames(1);
    ASSERT_TRUE(third.IsDone());
    EXPECT_TRUE(kept) << "and across the second";
    EXPECT_EQ(engine->GetWorld().FindObjectOfType<TestLink>(), nullptr);
    EXPECT_EQ(engine->Scenes().ActiveSceneName(), "Bootstrap");
}

TEST(SceneManager, ASceneFileThatCannotBeReadFailsTheLoadAndLeavesTheSceneBeforeIt) {
    testing::TempDir assets;
    std::filesystem::copy(std::filesystem::path(SORTIE_TEST_DATA) / "assets", assets.Path(),
                          std::filesystem::copy_options::recursive);
    // Two kinds of failure: text that ends too soon, and valid JSON whose root is a list. Both
    // files are written before the engine starts, so they count as part of the build.
    std::ofstream(assets.Path() / "Scenes" / "Broken.json") << "{ \"objects\": [ oops";
    std::ofstream(assets.Path() / "Scenes" / "List.json") << "[ 1, 2 ]";
    testing::TempDir data;
    EngineOptions options = testing::TestEngineOptions(data.Path());
    options.assetsDir = assets.Path();
    Engine engine(options);
    ASSERT_TRUE(engine.Scenes().LoadScene("First"));
    for (const char* name : {"Broken", "List"}) {
        SCOPED_TRACE(name);
        testing::ConsoleCapture console;
        SceneLoadOperation load = engine.Scenes().LoadSceneAsync(name);
        ASSERT_TRUE(load.IsValid()) << "the file is in the build";
        engine.Step(1.0f / 120.0f);
        // Done means only that the attempt is over; HasFailed tells whether it worked.
        EXPECT_TRUE(load.IsDone());
        EXPECT_TRUE(load.HasFailed());
        EXPECT_EQ(engine.Scenes().ActiveSceneName(), "First") << "the scene before it stays";
        EXPECT_EQ(engine.GetWorld().FindObjectsOfType<TestLink>().size(), 1u);
        EXPECT_EQ(console.Count(LogKind::Error), 1) << "one line says why";
        // Comes after the error count, so anything this second attempt logs is not included in it.
        EXPECT_FALSE(engine.Scenes().LoadScene(name));
    }
    // A sound scene must still load after the failures, so they leave nothing behind that blocks
    // the manager.
    SceneLoadOperation good = engine.Scenes().LoadSceneAsync("Second");
    engine.Step(1.0f / 120.0f);
    EXPECT_TRUE(good.IsDone());
    EXPECT_FALSE(good.HasFailed());
}

}  // namespace
}  // namespace engine
