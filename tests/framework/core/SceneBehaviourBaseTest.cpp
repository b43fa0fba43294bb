/*
 * Checks that a scene bootstrap adds its services to the container the project bootstrap already
 * runs, and takes just those away when the scene goes. The fixture starts the project bootstrap
 * with one recording service; a test then opens a mission scene with two more and ends it by
 * loading another scene. Both bootstraps and their services write to one journal, which the tests
 * clear before the step they look at. The project part has to be up first, since the scene part
 * joins its container.
 */
#include "framework/core/SceneBehaviourBase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneManager.h"
#include "tests/framework/core/TestBootstraps.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/FrameworkTestEngine.h"

namespace norix::coretest {
namespace {

using Lines = std::vector<std::string>;
using testing::FrameworkTestEngine;

// Picks the entries of one service in their order, so a test can check that service without fixing
// how its calls mix with the others.
Lines Only(const Journal& journal, const std::string& prefix) {
    Lines picked;
    for (const std::string& call : journal) {
        // rfind with position 0 can match at the start only, which makes it a prefix test. The dot
        // in "Input." keeps longer names from matching.
        if (call.rfind(prefix, 0) == 0) {
            picked.push_back(call);
        }
    }
    return picked;
}

class SceneBehaviourBaseTest : public ::testing::Test {
protected:
    SceneBehaviourBaseTest()
        : engine(FrameworkTestEngine::WithNorixSettings(
              R"({ "$type": "NorixSettings", "Debug": true })")) {
        project = &engine::GameObject::Create("Bootstrap")
                       .AddComponent<RecordingProjectBehaviour>(
                           journal, [this](RecordingProjectBehaviour& b) {
                               b.Add<IAlphaService>(std::make_unique<AlphaService>(journal));
                           });
        // Lets the project services finish their enable and start calls, so these do not mix with
        // the scene's.
        engine.Frames(1);
    }

    // Physics is registered before Input, and the expected lists below rely on that order.
    RecordingSceneBehaviour& OpenMissionScene() {
        return engine::GameObject::Create("Mission").AddComponent<RecordingSceneBehaviour>(
            journal, [this](RecordingSceneBehaviour& b) {
                b.Add<IEnemyService>(std::make_unique<PhysicsSceneService>(journal));
                b.Add<IInputService>(std::make_unique<InputService>(journal));
            });
    }

    // Returns void because ASSERT_TRUE leaves by a plain return; a failed load ends this helper
    // but not the calling test.
    void LoadEmptyScene() {
        ASSERT_TRUE(engine->Scenes().LoadSceneAsync("BootstrapEmpty").IsValid());
        engine.Frames(2);
    }

    // Declared before the engine, so it is destroyed after it and can still take the entries of
    // services that end with the engine.
    Journal journal;
    FrameworkTestEngine engine;
    RecordingProjectBehaviour* project = nullptr;
};

TEST_F(SceneBehaviourBaseTest, SetsUpTheScenesServicesInTheRunningContainer) {
    journal.clear();
    auto& scene = OpenMissionScene();
    engine.Frames(1);

    EXPECT_TRUE(scene.StartSequence().IsCompleted());
    EXPECT_EQ(Service::Container(), project->Container()) << "one container per run";
    // Tick entries are left out because they depend on the frames run, and the order of the set-up
    // steps does not.
    Lines lifecycle;
    for (const std::string& call : journal) {
        if (call.find("Tick") == std::string::npos) {
            lifecycle.push_back(call);
        }
    }
    EXPECT_EQ(lifecycle,
              (Lines{"Physics.Inject", "Input.Inject", "Physics.CheckSettings",
                     "Input.CheckSettings", "Physics.Init", "Input.Init", "PostAwake",
                     "Physics.OnEnable", "Input.OnEnable", "Physics.Start", "Input.Start"}))
        << "scene passes reach only scene services";
    // One frame gives one late tick. A second path that also ticked the scene services would make
    // it two.
    EXPECT_EQ(Only(journal, "Physics.LateTick").size(), 1u)
        << "ticks reach scene services through the project bootstrap";
}

TEST_F(SceneBehaviourBaseTest, ASceneUnloadRemovesExactlyTheSceneServices) {
    OpenMissionScene();
    engine.Frames(1);
    engine::testing::ConsoleCapture console;
    journal.clear();

    LoadEmptyScene();

    EXPECT_EQ(Only(journal, "Physics."),
              (Lines{"Physics.OnDisable", "Physics.Destroy", "Physics.~"}));
    EXPECT_EQ(Only(journal, "Input."), (Lines{"Input.OnDisable", "Input.Destroy", "Input.~"}));
    // The bootstrap object is not part of the unloaded scene, so its service gets neither
    // OnDisable nor Destroy.
    EXPECT_TRUE(Only(journal, "Alpha.").empty()) << "project services hear nothing of it";
    EXPECT_EQ(SingleService<IEnemyService>::Instance(), nullptr);
    EXPECT_EQ(SingleService<IInputService>::Instance(), nullptr);
    EXPECT_NE(SingleService<IAlphaService>::Instance(), nullptr);
    ASSERT_NE(Service::Container(), nullptr);
    EXPECT_EQ(Service::Container()->Count(), 2u) << "the logger and Alpha";
    // Four services were registered: the logger, Alpha, Physics and Input. Removing Physics leaves
    // 3 and removing Input leaves 2.
    EXPECT_TRUE(console.Contains("[Debug] Scene service 'InputService' remove. Count services: 2"));
    EXPECT_TRUE(console.Contains("[Debug] 'Scene Behaviour' destroyed"));
}

TEST_F(SceneBehaviourBaseTest, PauseReportsAreDeduplicatedForTheScene) {
    auto& scene = OpenMissionScene();
    // Clears the set-up entries; the reports are then made by hand, without a frame between them.
    journal.clear();
    scene.OnApplicationPause(false);
    scene.OnApplicationPause(true);
    scene.OnApplicationPause(true);
    scene.OnApplicationPause(false);
    // The first false matches the start state and the second true repeats the first, so two of the
    // four reports go through, each to both services in registration order.
    EXPECT_EQ(journal, (Lines{"Physics.Pause(true)", "Input.Pause(true)", "Physics.Pause(false)",
                              "Input.Pause(false)"}));
}

TEST_F(SceneBehaviourBaseTest, ItsTearDownWorksAfterTheProjectBootstrapIsGone) {
    OpenMissionScene();
    engine.Frames(1);
    // After the next frame project points to a destroyed component, so the test does not use it
    // again.
    engine::Destroy(project->GetGameObject());
    engine.Frames(1);
    EXPECT_EQ(Service::Container(), nullptr);
    journal.clear();

    // The static container pointer is already null here, so the scene's tear-down cannot get its
    // container from there.
    LoadEmptyScene();

    EXPECT_EQ(Only(journal, "Physics."),
              (Lines{"Physics.OnDisable", "Physics.Destroy", "Physics.~"}))
        << "the scene keeps the container it started with";
    EXPECT_EQ(SingleService<IEnemyService>::Instance(), nullptr);
}

}  // namespace
}  // namespace norix::coretest
