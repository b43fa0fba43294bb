/*
 * Tests how scenes are loaded in the background through the loader service, whose routines run on
 * a host object by way of the coroutine runner service. The fixture creates a host that survives
 * scene changes, Boot registers and sets up the services on it, and a test then asks for a load
 * and steps the engine frame by frame. Callbacks made by Record note the frame, the awake probes
 * and the active scene at the moment they run, so the tests can check order and timing afterwards.
 * The last test drops the fixture and lets a real bootstrap register both services from the
 * settings switches.
 */
#include "framework/states/SceneLoaderService.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/core/NorixSettings.h"
#include "framework/core/ProjectBehaviourBase.h"
#include "framework/core/Service.h"
#include "framework/states/CoroutineRunnerService.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/FrameworkTestEngine.h"
#include "tests/support/TestTypes.h"

namespace norix {
namespace {

// Sits in the loader's test scenes; counts how many were created.
class SceneLoaderProbe final : public engine::Behaviour {
public:
    // Shared by all probes and independent of any scene, so it outlives the objects it counts. For
    // the same reason it outlives a test, and the fixture has to reset it.
    static inline int awakened = 0;
    void Awake() override { ++awakened; }
    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
    }
};
SORTIE_TEST_TYPE(SceneLoaderProbe);

// Stands in for the project bootstrap: kept across loads, it hosts the runner's routines.
class LoaderHost final : public engine::Behaviour {};

using engine::LogKind;

constexpr const char* kTarget = "SceneLoaderTarget";
constexpr const char* kDefault = "SceneLoaderDefault";

// What a callback saw when it ran. The scene name is a copy, so later loads do not change it.
struct Call {
    std::int64_t frame;
    int probes;
    std::string scene;
};

class SceneLoaderTest : public ::testing::Test {
protected:
    // Prepares what Boot needs. The host is kept across loads because the load routine runs on it:
    // if it went away with the old scene, the routine would end before it could call back.
    SceneLoaderTest()
        : loaderSettings(
              *testEngine->GetResources().Load<SceneLoaderSettings>("Norix/SceneLoaderSettings")) {
        SceneLoaderProbe::awakened = 0;
        loaderSettings.Debug = true;
        engine::GameObject& hostObject = engine::GameObject::Create("Host");
        engine::DontDestroyOnLoad(hostObject);
        host = &hostObject.AddComponent<LoaderHost>();
    }

    // Registers the runner and the loader as the project bootstrap does, and sets them up.
    ISceneLoaderService& Boot(bool withRunner = true) {
        // The new container is built before the assignment destroys the old one, so a test that
        // boots more than once resets the container itself to keep the two apart.
        container = std::make_unique<Service>(norixSettings);
        // The loader looks for the runner during its set-up, so leaving it out here is enough to
        // provoke the error line about the missing service.
        if (withRunner) {
            container->RegisterSingle<ICoroutineRunnerService>(
                std::make_unique<CoroutineRunnerService>(*host), ServiceType::Project);
        }
        ISceneLoaderService* loader = container->RegisterSingle<ISceneLoaderService>(
            std::make_unique<SceneLoaderService>(), ServiceType::Project);
        const engine::Task<> setup = container->SetupFromBehaviourAsync(ServiceType::Project);
        EXPECT_TRUE(setup.IsCompleted()) << "nothing in the set-up waits";
        return *loader;
    }

    // Returns a callback that reads frame, probes and scene when it is called, not when it is
    // made. It refers to the fixture and must not outlive it.
    std::function<void()> Record() {
        return [this] {
            calls.push_back({engine::Time::FrameCount(), SceneLoaderProbe::awakened,
                             testEngine->Scenes().ActiveSceneName()});
        };
    }

    const std::string& ActiveScene() { return testEngine->Scenes().ActiveSceneName(); }

    // Declared first because loaderSettings is bound to an object that this engine's resources
    // supply, and members are initialised in the order of their declaration.
    testing::FrameworkTestEngine testEngine;
    SceneLoaderSettings& loaderSettings;
    NorixSettings norixSettings;
    LoaderHost* host = nullptr;
    std::unique_ptr<Service> container;
    engine::testing::ConsoleCapture console;
    std::vector<Call> calls;
};

TEST_F(SceneLoaderTest, LoadReturnsAtOnceAndCallsBackOnceWhenTheSceneIsUp) {
    ISceneLoaderService& loader = Boot();
    console.Clear();
    loader.LoadSceneAsync(kTarget, kDefault, Record());
    EXPECT_TRUE(calls.empty()) << "the load runs in the background";
    EXPECT_NE(ActiveScene(), kTarget);

    testEngine.Frames(1);
    ASSERT_EQ(calls.size(), 1u);
    // No frame has run since the step above, so equal counts mean that the callback ran within
    // that very frame.
    EXPECT_EQ(calls[0].frame, engine::Time::FrameCount()) << "in the frame the load completed";
    EXPECT_EQ(calls[0].scene, kTarget);
    EXPECT_EQ(calls[0].probes, 1) << "the scene's objects are awake before the callback";

    // Further frames give a routine that failed to end the chance to call back a second time.
    testEngine.Frames(5);
    EXPECT_EQ(calls.size(), 1u) << "exactly once";
    ASSERT_EQ(console.Lines().size(), 2u);
    EXPECT_EQ(console.Lines()[0].text, "'SceneLoaderTarget' scene try to load");
    EXPECT_EQ(console.Lines()[1].text, "'SceneLoaderTarget' scene loaded");
}

TEST_F(SceneLoaderTest, UnknownSceneFallsBackToTheDefault) {
    ISceneLoaderService& loader = Boot();
    console.Clear();
    loader.LoadSceneAsync("Nowhere", kDefault, Record());
    // Checked before any frame runs: the missing scene is noticed within the call itself, not
    // later by the routine.
    EXPECT_TRUE(
        console.Contains("'Nowhere' scene not found. Load default scene "
                         "'SceneLoaderDefault'"));
    testEngine.Frames(3);
    ASSERT_EQ(calls.size(), 1u) << "the fallback still calls back, once";
    EXPECT_EQ(calls[0].scene, kDefault);
    EXPECT_EQ(ActiveScene(), kDefault);

    const auto& lines = console.Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().text, "'Nowhere' scene loaded") << "named as it was asked for";
    // Counts exact matches instead of all lines, since others may be logged along the way; the
    // report must appear once and as an error.
    int ours = 0;
    for (const auto& line : lines) {
        if (line.text == "'Nowhere' scene not found. Load default scene 'SceneLoaderDefault'") {
            EXPECT_EQ(line.kind, LogKind::Error);
            ++ours;
        }
    }
    EXPECT_EQ(ours, 1);
}

TEST_F(SceneLoaderTest, NeitherSceneLoadableEndsWithoutCallback) {
    ISceneLoaderService& loader = Boot();
    // Kept as a copy, since ActiveScene returns a reference to the current name and would follow a
    // change.
    const std::string before = ActiveScene();
    // Taken after Boot and before the load, so a return to this number shows that no load routine
    // is left polling for a scene that will not come.
    const std::size_t routines = testEngine->GetWorld().Routines().Count();
    loader.LoadSceneAsync("Nowhere", "Neither", Record());
    testEngine.Frames(3);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(ActiveScene(), before);
    EXPECT_EQ(testEngine->GetWorld().Routines().Count(), routines) << "the load routine ended";
}

TEST_F(SceneLoaderTest, EmptyCallbackAndQuietDebugSwitch) {
    loaderSettings.Debug = false;
    ISceneLoaderService& loader = Boot();
    console.Clear();
    // Passes no callback, so the loader must cope with an empty one when the scene is up.
    loader.LoadSceneAsync(kTarget, kDefault);
    testEngine.Frames(2);
    EXPECT_EQ(ActiveScene(), kTarget);
    EXPECT_TRUE(console.Lines().empty()) << "debug lines follow the loader's switch";
}

TEST_F(SceneLoaderTest, TwoLoadsInTurnEachCallBack) {
    ISceneLoaderService& loader = Boot();
    loader.LoadSceneAsync(kTarget, kDefault, [&] {
        Record()();
        // Starts the second load from inside the first one's callback, so the loader must already
        // be ready for a new request at that point. The new load completes one frame later, as a
        // load started from outside does.
        loader.LoadSceneAsync(kDefault, kDefault, Record());
    });
    testEngine.Frames(3);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].scene, kTarget);
    EXPECT_EQ(calls[1].scene, kDefault);
    EXPECT_EQ(calls[1].frame, calls[0].frame + 1);
}

TEST_F(SceneLoaderTest, GoneLoaderCallsNothingBack) {
    ISceneLoaderService& loader = Boot();
    loader.LoadSceneAsync(kTarget, kDefault, Record());
    // Destroys loader and runner while the load is under way. The host and the world live on and
    // frames still run, so a routine left behind would have the chance to call back.
    container.reset();
    testEngine.Frames(3);
    EXPECT_TRUE(calls.empty()) << "a load still polling ends with its loader";
}

TEST_F(SceneLoaderTest, InitCreatesAKeptCurtainInItsTemplateState) {
    ISceneLoaderService& loader = Boot();
    ILoadingCurtain* curtain = loader.LoadingCurtain();
    ASSERT_NE(curtain, nullptr);
    // The interface gives no access to the scene object, so the cast goes through the component
    // behind it. Cast to a reference, it throws if the curtain is no component and the test fails.
    auto& object = dynamic_cast<engine::Component&>(*curtain).GetGameObject();
    const auto* group = object.GetComponent<engine::ui::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(object.ActiveSelf()) << "as the template is";
    EXPECT_EQ(group->GetAlpha(), 1.0f);

    loader.LoadSceneAsync(kTarget, kDefault, Record());
    testEngine.Frames(1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(loader.LoadingCurtain(), curtain) << "the curtain survives scene loads";

    curtain->Hide();
    // The four steps take one second together, so the frames run here have to span at least that
    // much time.
    testEngine.Frames(130);
    EXPECT_FALSE(object.ActiveSelf()) << "lifted after four quarter-second steps";
}

TEST_F(SceneLoaderTest, MissingCurtainTemplateIsReportedAndSetUpGoesOn) {
    // An empty path and a path that leads to nothing are reported with the same line and both
    // leave the loader without a curtain.
    for (const char* path : {"", "Norix/NoSuchCurtain"}) {
        // Must be set before Boot, because the curtain is created during the set-up.
        loaderSettings.LoadingCurtainPrefab = path;
        console.Clear();
        ISceneLoaderService& loader = Boot();
        int errors = 0;
        for (const auto& line : console.Lines()) {
            if (line.text ==
                "'LoadingCurtainPrefab' cannot be null or empty. Correct the settings file "
                "'Norix/SceneLoaderSettings'") {
                ++errors;
            }
        }
        EXPECT_EQ(errors, 1) << "path '" << path << "'";
        EXPECT_EQ(loader.LoadingCurtain(), nullptr) << "path '" << path << "'";

        // The list belongs to the fixture and would still hold the call of the first round.
        calls.clear();
        loader.LoadSceneAsync(kTarget, kDefault, Record());
        testEngine.Frames(1);
        EXPECT_EQ(calls.size(), 1u) << "the loader still loads, path '" << path << "'";
        container.reset();
    }
}

TEST_F(SceneLoaderTest, WithoutRunnerTheLookupIsReported) {
    // The console is not cleared afterwards, since the expected line is logged during the set-up
    // itself.
    ISceneLoaderService& loader = Boot(/*withRunner=*/false);
    EXPECT_TRUE(console.Contains(
        "Project service 'ICoroutineRunnerService' not registered. Select "
        "'Assets/Resources/NorixSettings', enter checkbox on the service you need and click "
        "'Resolve'"));
    // Without a runner there is nothing to run the load on; the request must pass without a crash
    // and without a callback.
    loader.LoadSceneAsync(kTarget, kDefault, Record());
    testEngine.Frames(2);
    EXPECT_TRUE(calls.empty());
}

// The bootstrap registers both from their switches; routines run on the bootstrap itself.
class StatesBootstrap final : public ProjectBehaviourBase {};

TEST(SceneLoadingBootstrap, SwitchesRegisterRunnerAndLoaderOnTheBootstrap) {
    testing::FrameworkTestEngine testEngine;
    auto& settings = *testEngine->GetResources().Load<NorixSettings>("NorixSettings");
    // The switches are read when the bootstrap starts, so they are set before StartSequence.
    settings.CoroutineRunnerService = true;
    settings.SceneLoaderService = true;
    engine::GameObject& object = engine::GameObject::Create("Bootstrap");
    auto& bootstrap = object.AddComponent<StatesBootstrap>();
    ASSERT_TRUE(bootstrap.StartSequence().IsCompleted());
    Service* container = Service::Container();
    ASSERT_NE(container, nullptr);
    auto* runner = container->GetSingle<ICoroutineRunnerService>();
    auto* loader = container->GetSingle<ISceneLoaderService>();
    ASSERT_NE(runner, nullptr);
    ASSERT_NE(loader, nullptr);
    EXPECT_NE(loader->LoadingCurtain(), nullptr);

    int frames = 0;
    // The counter goes in as a parameter and not as a capture: a coroutine keeps its parameters,
    // but captures live in the lambda object, which is gone after this statement. The variable
    // itself must outlive the routine, which ends with the bootstrap below.
    const CoroutineHandle handle = runner->StartCoroutine(
        [](int& count) -> engine::Routine {
            for (;;) {
                ++count;
                co_await engine::NextFrame{};
            }
        }(frames),
        "Counter");
    bool loaded = false;
    loader->LoadSceneAsync("SceneLoaderTarget", "SceneLoaderDefault", [&] { loaded = true; });
    testEngine.Frames(3);
    EXPECT_TRUE(loaded);
    EXPECT_TRUE(handle.IsRunning()) << "the bootstrap's routines survive scene loads";
    // The routine runs up to its first wait as soon as it is started, which counts 1, and the
    // three frames add 3.
    EXPECT_EQ(frames, 4);

    engine::Destroy(object);
    // Destruction takes effect with this frame. The container ends with the bootstrap, so the
    // container, runner and loader pointers must not be used from here on.
    testEngine.Frames(1);
    EXPECT_FALSE(handle.IsRunning()) << "and end with it";
    EXPECT_EQ(Service::Container(), nullptr);
}

}  // namespace
}  // namespace norix
