/*
 * Runs a project bootstrap inside a real engine loop and compares what the services and the
 * console recorded with the expected sequence. Each test builds an engine, adds a bootstrap
 * component to a new game object and, where later steps matter, runs some frames.
 * PlainProjectBehaviour is used where the settings alone decide the services;
 * RecordingProjectBehaviour takes a callback that adds recording services, whose calls land in a
 * shared journal. A console capture sees the lines written after its creation, so the place where
 * a test declares it decides which part of the log is checked.
 */
#include "framework/core/ProjectBehaviourBase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Instantiate.h"
#include "framework/core/ILoggerService.h"
#include "framework/core/NorixServiceFactories.h"
#include "tests/framework/core/TestBootstraps.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/FrameworkTestEngine.h"
#include "tests/support/TempDir.h"

namespace norix::coretest {
namespace {

using engine::LogKind;
using Lines = std::vector<std::string>;
using testing::FrameworkTestEngine;

// Drops the kind of each captured line and keeps its text, so a whole log can be compared with one
// list of strings.
Lines Texts(const engine::testing::ConsoleCapture& console) {
    Lines texts;
    for (const auto& line : console.Lines()) {
        texts.push_back(line.text);
    }
    return texts;
}

TEST(ProjectBehaviourBase, WithTheDefaultsItRegistersTheLoggerThenPostAwakeComplains) {
    // A variable called engine does not get in the way of engine:: below, because a name before ::
    // is looked up among namespaces and types, not variables.
    FrameworkTestEngine engine;  // master settings: the logger alone
    engine::testing::ConsoleCapture console;
    auto& bootstrap = engine::GameObject::Create("Bootstrap").AddComponent<PlainProjectBehaviour>();

    ASSERT_NE(bootstrap.Container(), nullptr);
    EXPECT_EQ(bootstrap.Container()->Count(), 1u);
    EXPECT_NE(SingleService<ILoggerService>::Instance(), nullptr);
    EXPECT_TRUE(bootstrap.StartSequence().IsCompleted());
    // The bootstrap object has to sit in the scene that survives loads, or the next scene load
    // would take the project services with it.
    EXPECT_EQ(bootstrap.GetGameObject().GetScene()->Kind(), engine::SceneKind::DontDestroyOnLoad);
    // One list entry, as adjacent literals are joined. Debug is off by default, so no registration
    // or lifecycle line comes before the error and index 0 below is this line.
    EXPECT_EQ(Texts(console),
              Lines{"[Error] Realize next loading logic in the 'PostAwake' in the inherited from "
                    "'Bootstrap' class"});
    EXPECT_EQ(console.Lines()[0].kind, LogKind::Error);
}

TEST(ProjectBehaviourBase, HandsTheScreenSettingsToTheEngine) {
    // Both numbers differ from the settings defaults, -1 and 120, so they cannot come from
    // settings that were left unread.
    auto engine = FrameworkTestEngine::WithNorixSettings(
        R"({ "$type": "NorixSettings", "SleepTimeout": 45, "TargetFrameRate": 30 })");
    engine::GameObject::Create("Bootstrap").AddComponent<PlainProjectBehaviour>();
    EXPECT_EQ(engine::Screen::SleepTimeout(), 45);
    EXPECT_EQ(engine::Screen::TargetFrameRate(), 30);
}

TEST(ProjectBehaviourBase, WithDebugOnTheStartLinesComeInLifecycleOrder) {
    // Stops with a clear message when the factory is absent; otherwise the long list below would
    // fail without telling why.
    ASSERT_NE(NorixServiceFactories::Find("PreferencesService"), nullptr)
        << "the preferences service is part of this build";
    auto engine = FrameworkTestEngine::WithNorixSettings(
        R"({ "$type": "NorixSettings", "Debug": true, "LoggerService": true,
             "PreferencesService": true })");
    engine::testing::ConsoleCapture console;
    engine::GameObject::Create("Bootstrap").AddComponent<PlainProjectBehaviour>();
    engine.Frames(1);

    // Each step goes over both services before the next step begins, and PostAwake falls between
    // initiated and enabled because no initialisation is held open. The outer parentheses keep the
    // commas inside the braces from splitting the macro's arguments.
    EXPECT_EQ(Texts(console),
              (Lines{
                  "[Debug] Project service 'LoggerService' registered. Count services: 1",
                  "[Debug] Project service 'PreferencesService' registered. Count services: 2",
                  "[Debug] Project service 'LoggerService' injected",
                  "[Debug] Project service 'PreferencesService' injected",
                  "[Debug] Project service 'LoggerService' check settings",
                  "[Debug] Project service 'PreferencesService' check settings",
                  "[Debug] Project service 'LoggerService' initiated",
                  "[Debug] Project service 'PreferencesService' initiated",
                  "[Error] Realize next loading logic in the 'PostAwake' in the inherited from "
                  "'Bootstrap' "
                  "class",
                  "[Debug] Project service 'LoggerService' enabled",
                  "[Debug] Project service 'PreferencesService' enabled",
                  "[Debug] Project service 'LoggerService' started",
                  "[Debug] Project service 'PreferencesService' started",
              }));
}

TEST(ProjectBehaviourBase, WhileAnInitialisationIsPendingEventsAndTicksAlreadyArrive) {
    Journal journal;  // outlives the engine, whose shutdown still reaches the services
    FrameworkTestEngine engine;
    AlphaService* alpha = nullptr;
    auto& bootstrap =
        engine::GameObject::Create("Bootstrap")
            .AddComponent<RecordingProjectBehaviour>(journal, [&](RecordingProjectBehaviour& b) {
                // The container takes ownership; alpha is a borrowed pointer that lets the test
                // complete the initialisation later.
                alpha = &b.Add<IAlphaService>(std::make_unique<AlphaService>(journal));
                // Has to be set before the set-up reaches InitAsync, so it is done in the
                // registration callback and not after AddComponent returns.
                alpha->HoldInit();
                b.Add<IBetaService>(std::make_unique<FrameService>(journal));
            });
    engine.Frames(1);

    EXPECT_FALSE(bootstrap.StartSequence().IsCompleted());
    // Alpha.InitAsync is the last set-up entry: the sequence waits there, so Frame.Init and
    // PostAwake are absent while the engine's own calls go on. One frame gives one Frame.Tick.
    EXPECT_EQ(journal, (Lines{"Alpha.Inject", "Frame.Inject", "Alpha.CheckSettings",
                              "Frame.CheckSettings", "Alpha.InitAsync", "Alpha.OnEnable",
                              "Frame.OnEnable", "Alpha.Start", "Frame.Start", "Frame.Tick"}))
        << "enable, start and ticks come before the second service's Init";

    journal.clear();
    // The waiting sequence resumes inside this call: no frame runs before the checks, yet the
    // remaining set-up is already in the journal.
    alpha->CompleteInit();
    EXPECT_TRUE(bootstrap.StartSequence().IsCompleted());
    EXPECT_EQ(journal, (Lines{"Frame.Init", "PostAwake"}));
}

TEST(ProjectBehaviourBase, PauseReportsReachTheServicesOnlyWhenTheStateChanges) {
    struct Case {
        std::vector<bool> reports;
        Lines forwarded;
    };
    // The bootstrap starts as not paused, so a leading false changes nothing. In the last case the
    // reports false, true, false, true therefore forward three calls, and in the second the
    // repeated true forwards one.
    const std::vector<Case> cases = {
        {{false}, {}},
        {{true, true}, {"Alpha.Pause(true)"}},
        {{true, false, false}, {"Alpha.Pause(true)", "Alpha.Pause(false)"}},
        {{false, true, false, true},
         {"Alpha.Pause(true)", "Alpha.Pause(false)", "Alpha.Pause(true)"}},
    };
    for (const Case& c : cases) {
        // A fresh journal and engine for each case bring the paused state back to its start value.
        Journal journal;
        FrameworkTestEngine engine;
        auto& bootstrap = engine::GameObject::Create("Bootstrap")
                              .AddComponent<RecordingProjectBehaviour>(
                                  journal, [&](RecordingProjectBehaviour& b) {
                                      b.Add<IAlphaService>(std::make_unique<AlphaService>(journal));
                                  });
        // Drops the set-up entries, leaving the journal to the pause calls.
        journal.clear();
        for (bool paused : c.reports) {
            bootstrap.OnApplicationPause(paused);  // as the engine reports it
        }
        EXPECT_EQ(journal, c.forwarded) << c.reports.size() << " reports";
    }
}

TEST(ProjectBehaviourBase, AFailureInsideTheStartStopsItBeforePostAwake) {
    Journal journal;  // outlives the engine, whose shutdown still reaches the services
    FrameworkTestEngine engine;
    engine::testing::ConsoleCapture console;
    auto& bootstrap =
        engine::GameObject::Create("Bootstrap")
            .AddComponent<RecordingProjectBehaviour>(journal, [&](RecordingProjectBehaviour& b) {
                // Add returns the registered service, so the failure can be armed before its Init
                // is due.
                b.Add<IAlphaService>(std::make_unique<AlphaService>(journal)).FailAt("Init");
                b.Add<IBetaService>(std::make_unique<BetaService>(journal));
            });
    engine.Frames(2);

    // A failed start counts as completed too; the exception stays in the task until Result
    // rethrows it.
    ASSERT_TRUE(bootstrap.StartSequence().IsCompleted());
    EXPECT_THROW(bootstrap.StartSequence().Result(), std::runtime_error);
    // The bootstrap writes its own entry without a service name, so the bare word is matched.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "PostAwake"), 0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Beta.Init"), 0);
    EXPECT_TRUE(console.Contains("'Bootstrap' start failed: Alpha failed at Init"));
    EXPECT_EQ(console.Count(LogKind::Exception), 1) << "reported once, as an unhandled failure";
}

TEST(ProjectBehaviourBase, WithoutTheMasterSettingsTheStartStopsAfterTheReport) {
    engine::testing::TempDir emptyAssets;
    // The folder exists but is empty, so what is missing is the settings file and not Resources
    // itself.
    std::filesystem::create_directories(emptyAssets / "Resources");
    FrameworkTestEngine engine(emptyAssets.Path());
    engine::testing::ConsoleCapture console;
    auto& bootstrap = engine::GameObject::Create("Bootstrap").AddComponent<PlainProjectBehaviour>();
    engine.Frames(3);
    // Pausing and destroying come after the start has given up. They have to work without a
    // container and write nothing, or the one-line check at the end fails.
    engine->SetPaused(true);
    engine::Destroy(bootstrap.GetGameObject());
    engine.Frames(1);

    EXPECT_EQ(Service::Container(), nullptr);
    // There is no '[Error]' prefix because no logger was registered, so the text reaches the
    // console unformatted.
    EXPECT_EQ(Texts(console),
              Lines{"Resource file 'Assets/Resources/NorixSettings' not found. Select "
                    "'Assets/Resources/NorixSettings', enter checkbox on the service you need and "
                    "click 'Resolve'"});
}

TEST(ProjectBehaviourBase, TheSaveLoadSwitchNeedsTheGamesRegistration) {
    auto engine = FrameworkTestEngine::WithNorixSettings(
        R"({ "$type": "NorixSettings", "SaveLoadService": true })");
    engine::testing::ConsoleCapture console;
    auto& bootstrap = engine::GameObject::Create("Bootstrap").AddComponent<PlainProjectBehaviour>();
    if (NorixServiceFactories::Find("SaveLoadService") != nullptr) {
        // A test build may bring a save/load service for its own record.
        EXPECT_EQ(bootstrap.Container()->Count(), 2u);
        // The logger and the save/load service make two, and the missing-realization text below
        // does not apply to such a build.
        return;
    }
    EXPECT_EQ(Texts(console),
              (Lines{"[Error] 'SaveLoadService' realization missing. Realize the service in the "
                     "inherited from 'Bootstrap' class",
                     "[Error] Realize next loading logic in the 'PostAwake' in the inherited from "
                     "'Bootstrap' class"}))
        << "the start goes on without a save/load service";
    // The logger alone: the switch without a realization adds nothing to the count.
    EXPECT_EQ(bootstrap.Container()->Count(), 1u);
}

TEST(ProjectBehaviourBase, ItsDestructionTearsDownTheProjectServicesLast) {
    auto engine =
        FrameworkTestEngine::WithNorixSettings(R"({ "$type": "NorixSettings", "Debug": true })");
    Journal journal;
    auto& bootstrap =
        engine::GameObject::Create("Bootstrap")
            .AddComponent<RecordingProjectBehaviour>(journal, [&](RecordingProjectBehaviour& b) {
                b.Add<IAlphaService>(std::make_unique<AlphaService>(journal));
            });
    engine.Frames(1);
    // Created after the start, so the log holds the lines of the tear-down and none of the set-up.
    engine::testing::ConsoleCapture console;
    journal.clear();

    engine::Destroy(bootstrap.GetGameObject());
    engine.Frames(1);

    EXPECT_EQ(journal, (Lines{"Alpha.OnDisable", "Alpha.Destroy", "Alpha.~"}));
    EXPECT_EQ(Service::Container(), nullptr);
    EXPECT_EQ(SingleService<ILoggerService>::Instance(), nullptr);
    const Lines texts = Texts(console);
    // Guards the index arithmetic below: size() is unsigned, so size() - 3 on a shorter list would
    // wrap round to a huge index.
    ASSERT_GE(texts.size(), 3u);
    // The logger goes before Alpha, taking the count from 2 to 1, and its own removal line still
    // has the prefix. Alpha's line follows with a count of 0 and no prefix.
    EXPECT_NE(std::find(texts.begin(), texts.end(),
                        "[Debug] Project service 'LoggerService' remove. Count services: 1"),
              texts.end())
        << "the cached logger still writes until it is destroyed";
    EXPECT_EQ(texts[texts.size() - 3], "Project service 'AlphaService' remove. Count services: 0")
        << "then the console takes the lines as they are";
    EXPECT_EQ(texts[texts.size() - 2], "'Service container' removed");
    EXPECT_EQ(texts.back(), "'Project Behaviour' destroyed")
        << "after the container is cleared the line goes to the console as it is";
}

}  // namespace
}  // namespace norix::coretest
