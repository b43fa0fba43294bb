// A run's start from a scene whose bootstrap derives from ProjectBehaviourBase and overrides
// nothing, with the master settings switching on the framework services of this build.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/PrefsStore.h"
#include "engine/scene/SceneManager.h"
#include "framework/core/NorixServiceFactories.h"
#include "framework/core/ProjectBehaviourBase.h"
#include "framework/core/ScopedServiceFactory.h"
#include "framework/core/Service.h"
#include "framework/persistence/SaveLoadService.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/FrameworkTestEngine.h"

namespace norix::coretest {
namespace {

using Lines = std::vector<std::string>;

// The framework services of this build, in the order the bootstrap registers them.
const Lines kInOrder = {"LoggerService",      "CoroutineRunnerService", "FactoryService",
                        "PreferencesService", "SceneLoaderService",     "StateMachineService"};

// The class names of the container's lines that end with `tail`, in order.
Lines Named(const engine::testing::ConsoleCapture& console, const std::string& tail) {
    // Keeps lines that start with the head and contain the tail anywhere, since registration lines
    // go on with a count. The name is what stands between the head's quote and the next one:
    // "[Debug] Project service 'LoggerService' registered. Count services: 1" gives LoggerService.
    const std::string head = "[Debug] Project service '";
    Lines names;
    for (const auto& line : console.Lines()) {
        const std::string& text = line.text;
        if (text.rfind(head, 0) == 0 && text.find(tail) != std::string::npos) {
            const auto end = text.find('\'', head.size());
            names.push_back(text.substr(head.size(), end - head.size()));
        }
    }
    return names;
}

// Gives the index of the first line containing the part, or the number of lines when there is
// none. Callers use that: an index below the line count means found, and one equal to it means
// absent.
std::size_t IndexOf(const engine::testing::ConsoleCapture& console, const std::string& part) {
    for (std::size_t i = 0; i < console.Lines().size(); ++i) {
        if (console.Lines()[i].text.find(part) != std::string::npos) {
            return i;
        }
    }
    return console.Lines().size();
}

// The small record a save/load service keeps when the program brings one.
struct StartRecord {
    int Level = 0;
    float Best = 0.0f;

    template <class V>
    void Reflect(V& v) {
        // These names are the keys of the stored text, and Level comes first in it; the save test
        // compares the saved string exactly.
        v("Level", Level);
        v("Best", Best);
    }
};

void RegisterStartRecordSaveLoad(ProjectBehaviourBase&, Service& container) {
    // Registered under its interface, as a project service. The bootstrap argument is unused but
    // belongs to the signature a service factory must have.
    container.RegisterSingle<ISaveLoadService<StartRecord>>(
        std::make_unique<SaveLoadService<StartRecord>>(), ServiceType::Project);
}

TEST(NorixStart, ABootstrapThatOverridesNothingStartsTheSwitchedOnServicesInOrder) {
    // Checked first, so a service absent from the build is reported by name and not just as a
    // shorter list further down.
    for (const std::string& name : kInOrder) {
        ASSERT_NE(NorixServiceFactories::Find(name), nullptr) << name << " is in this build";
    }
    auto engine = testing::FrameworkTestEngine::WithNorixSettings(R"({
        "$type": "NorixSettings", "Debug": true, "LoggerService": true,
        "CoroutineRunnerService": true, "FactoryService": true, "PreferencesService": true,
        "SceneLoaderService": true, "StateMachineService": true })");
    // Set up after the engine but before the scene is loaded, so the capture includes the first
    // registration line.
    engine::testing::ConsoleCapture console;
    ASSERT_TRUE(engine->Scenes().LoadScene("ProjectBootstrap"));
    engine.Frames(2);

    // Comparing whole lists for each phase catches a service that is skipped, repeated or out of
    // order. The phases all have to keep the registration order.
    EXPECT_EQ(Named(console, "' registered. Count services: "), kInOrder);
    EXPECT_EQ(Named(console, "' injected"), kInOrder);
    EXPECT_EQ(Named(console, "' check settings"), kInOrder);
    EXPECT_EQ(Named(console, "' initiated"), kInOrder) << "initialised in registration order";
    EXPECT_EQ(Named(console, "' started"), kInOrder);
    ASSERT_NE(Service::Container(), nullptr);
    EXPECT_EQ(Service::Container()->Count(), kInOrder.size());

    const std::size_t postAwake =
        IndexOf(console,
                "[Error] Realize next loading logic in the 'PostAwake' in the inherited from "
                "'ProjectBootstrap' class");
    ASSERT_LT(postAwake, console.Lines().size()) << "the base's PostAwake complains";
    // StateMachineService is last in order and LoggerService first, so these two checks place
    // PostAwake after the last service is initialised and before the first one is enabled.
    EXPECT_LT(IndexOf(console, "'StateMachineService' initiated"), postAwake);
    EXPECT_LT(postAwake, IndexOf(console, "'LoggerService' enabled"));
}

TEST(NorixStart, WithASaveLoadServiceTheRecordIsLoadedAtStartAndSavedAtTheEnd) {
    // Declared before the engine so that the factory is still registered while the engine shuts
    // down and is destroyed.
    ScopedServiceFactory saveLoad("SaveLoadService", &RegisterStartRecordSaveLoad);
    auto engine = testing::FrameworkTestEngine::WithNorixSettings(R"({
        "$type": "NorixSettings", "Debug": true, "LoggerService": true,
        "CoroutineRunnerService": true, "FactoryService": true, "PreferencesService": true,
        "SaveLoadService": true, "SceneLoaderService": true, "StateMachineService": true })");
    // The record must be in the store before the scene loads, because the service reads it during
    // the start.
    engine->Prefs().SetString("ProgressData", R"({"Level":4,"Best":12.5})");
    engine::testing::ConsoleCapture console;
    ASSERT_TRUE(engine->Scenes().LoadScene("ProjectBootstrap"));
    engine.Frames(2);

    const Lines registered = Named(console, "' registered. Count services: ");
    // One more than the usual six. Index 4 falls right after PreferencesService and before
    // SceneLoaderService. The name is compared as a prefix, so anything following it inside the
    // quotes is accepted.
    ASSERT_EQ(registered.size(), kInOrder.size() + 1);
    EXPECT_EQ(registered[4].rfind("SaveLoadService", 0), 0u) << registered[4];
    EXPECT_LT(IndexOf(console, "[Error] Realize next loading logic in the 'PostAwake'"),
              console.Lines().size());
    // Equal to the line count means that no such line was written.
    EXPECT_EQ(IndexOf(console, "'SaveLoadService' realization missing"), console.Lines().size())
        << "the build brings a save/load service, so the base does not complain";

    // Whatever stands in the store now, the service writes its record back at the end.
    engine->Prefs().SetString("ProgressData", "overwritten");
    // The path is taken while the engine is still running, since the file is opened again after
    // the shutdown.
    const auto prefsFile = engine.DataDir() / "prefs.sqlite3";
    // Shutting down makes the service save. A second store then reads the file itself, so the
    // value must have reached the disk; had the service not written, "overwritten" would come
    // back.
    engine->Shutdown();
    engine::PrefsStore reopened(prefsFile);
    EXPECT_EQ(reopened.GetString("ProgressData"), R"({"Level":4,"Best":12.5})");
}

}  // namespace
}  // namespace norix::coretest
