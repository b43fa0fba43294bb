/*
 * Checks the service container from outside: typed registration and lookup first, then the setup
 * and teardown passes for one lifetime. Two records show what happened, the journal that the
 * recording services append to and the captured console lines. Tests that expect the informational
 * lines switch Debug on before they build the container. Both records are mostly compared as whole
 * lists, so a changed order or an additional entry fails as surely as a missing one.
 */
#include "framework/core/Service.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/MainThreadQueue.h"
#include "framework/core/ILoggerService.h"
#include "tests/framework/core/RecordingService.h"
#include "tests/support/ConsoleCapture.h"

namespace norix::coretest {
namespace {

using engine::LogKind;
using Lines = std::vector<std::string>;

// Ending of the missed-lookup message for the first two interfaces in the table below; the other
// three end in a plain "Register the service" sentence instead.
constexpr const char* kResolveAdvice =
    "Select 'Assets/Resources/NorixSettings', enter checkbox on the service you need and click "
    "'Resolve'";

// Each test builds its container as a local, so it is destroyed before these members. Services
// write to the journal even from their destructors, so the journal has to outlive them.
class ServiceTest : public ::testing::Test {
protected:
    // Runs before each test body, so whichever thread runs the test counts as the engine's main
    // thread by the time a container exists.
    void SetUp() override { engine::MainThread::BindToCurrentThread(); }

    // Drops the kind of each line so that a log can be compared with a list of strings; tests that
    // care about errors read the kind from the console directly.
    Lines Texts() const {
        Lines texts;
        for (const auto& line : console.Lines()) {
            texts.push_back(line.text);
        }
        return texts;
    }
    // Gives the lines from index first onwards. The start is clamped to the size, so with 3 lines
    // a first of 5 gives an empty list instead of an iterator past the end.
    Lines TextsFrom(std::size_t first) const {
        const Lines all = Texts();
        return Lines(all.begin() + static_cast<std::ptrdiff_t>(std::min(first, all.size())),
                     all.end());
    }

    NorixSettings settings;
    Journal journal;
    engine::testing::ConsoleCapture console;
};

TEST_F(ServiceTest, LookupBeforeRegistrationNamesTheInterfaceAndTheAdvice) {
    // The interface is a template argument and cannot be stored as data, so each row wraps its own
    // typed lookup in a function that reports whether the result was null.
    struct Case {
        std::function<bool(Service&)> lookupIsNone;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {[](Service& c) { return c.GetSingle<ILoggerService>() == nullptr; },
         std::string("Project service 'ILoggerService' not registered. ") + kResolveAdvice},
        {[](Service& c) { return c.GetSingle<ISocialService>() == nullptr; },
         std::string("Project service 'ISocialService' not registered. ") + kResolveAdvice},
        {[](Service& c) { return c.GetSingle<IMissionService>() == nullptr; },
         "Project service 'IMissionService' not registered. Register the service "
         "'IMissionService'"},
        {[](Service& c) { return c.GetSingle<IEnemyService>() == nullptr; },
         "Scene service 'IEnemyService' not registered. Register the service 'IEnemyService'"},
        {[](Service& c) { return c.GetSingle<IPlainService>() == nullptr; },
         "Unknown service 'IPlainService' not registered. Register the service 'IPlainService'"},
    };
    // One container serves all the rows, and nothing is ever registered in it, so each lookup has
    // to miss.
    Service container(settings);
    for (const Case& c : cases) {
        console.Clear();
        EXPECT_TRUE(c.lookupIsNone(container)) << c.expected;
        // Stops the test when the count is wrong, because the next lines index element 0.
        ASSERT_EQ(console.Lines().size(), 1u) << c.expected;
        EXPECT_EQ(console.Lines()[0].text, c.expected);
        EXPECT_EQ(console.Lines()[0].kind, LogKind::Error) << "a missed lookup is an error line";
    }
}

TEST_F(ServiceTest, LaterRegistrationMakesTheSameLookupSucceedSilently) {
    Service container(settings);
    // Missing first shows that a failed lookup leaves nothing behind that would block a later
    // registration or lookup.
    EXPECT_EQ(container.GetSingle<IAlphaService>(), nullptr);
    auto* alpha = container.RegisterSingle<IAlphaService>(std::make_unique<AlphaService>(journal),
                                                          ServiceType::Project);
    // Removes the error line of the miss above, so the emptiness check below covers the successful
    // lookup alone.
    console.Clear();
    EXPECT_EQ(container.GetSingle<IAlphaService>(), alpha);
    EXPECT_EQ(SingleService<IAlphaService>::Instance(), alpha) << "the slot is the source";
    EXPECT_TRUE(console.Lines().empty()) << "a hit logs nothing, even with Debug on or off";
}

TEST_F(ServiceTest, SecondRegistrationKeepsTheFirst) {
    settings.Debug = true;
    Service container(settings);
    auto* first = container.RegisterSingle<IAlphaService>(std::make_unique<AlphaService>(journal),
                                                          ServiceType::Project);
    // Registers a different concrete class under the same interface: the interface decides what
    // counts as a duplicate, not the class of the service.
    auto* second = container.RegisterSingle<IAlphaService>(
        std::make_unique<OtherAlphaService>(journal), ServiceType::Project);
    container.RegisterSingle<IBetaService>(std::make_unique<BetaService>(journal),
                                           ServiceType::Project);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(container.GetSingle<IAlphaService>(), first);
    EXPECT_EQ(Texts(), (Lines{
                           "Project service 'AlphaService' registered. Count services: 1",
                           "Project service 'AlphaService' is already registered",
                           "Project service 'BetaService' registered. Count services: 2",
                       }))
        << "the error names the service in the slot; the count leaves the second out";
    EXPECT_EQ(console.Lines()[1].kind, LogKind::Error);
    // Ownership was moved into the call, so a refused service is destroyed there and its
    // destructor entry is already in the journal. The kept services have written nothing yet.
    EXPECT_EQ(journal, Lines{"OtherAlpha.~"}) << "the dropped service goes at once";

    // Discards the destructor entry, so that anything starting with OtherAlpha below could only
    // come from the setup or destroy passes.
    journal.clear();
    container.SetupFromBehaviourAsync(ServiceType::Project);
    container.DestroyFromBehaviour(ServiceType::Project);
    for (const std::string& call : journal) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test: "Alpha.Init" gives npos and passes.
        EXPECT_EQ(call.rfind("OtherAlpha", 0), std::string::npos) << call;
    }
}

TEST_F(ServiceTest, SetupRunsEachPassOverTheLifetimeInRegistrationOrder) {
    settings.Debug = true;
    Service container(settings);
    container.RegisterSingle<IAlphaService>(std::make_unique<AlphaService>(journal),
                                            ServiceType::Project);
    // The scene service sits between the two project services on purpose. It raises the count to 2
    // but must not appear in any project pass.
    container.RegisterSingle<IEnemyService>(std::make_unique<EnemyService>(journal),
                                            ServiceType::Scene);
    container.RegisterSingle<IBetaService>(std::make_unique<BetaService>(journal),
                                           ServiceType::Project);

    const engine::Task<> setup = container.SetupFromBehaviourAsync(ServiceType::Project);

    EXPECT_TRUE(setup.IsCompleted()) << "no initialisation awaits anything";
    // A pass finishes for the whole lifetime before the next one begins: both services are
    // injected before either checks its settings, and both have checked before either is
    // initialised.
    EXPECT_EQ(journal, (Lines{"Alpha.Inject", "Beta.Inject", "Alpha.CheckSettings",
                              "Beta.CheckSettings", "Alpha.Init", "Beta.Init"}));
    EXPECT_EQ(Texts(), (Lines{
                           "Project service 'AlphaService' registered. Count services: 1",
                           "Scene service 'EnemyService' registered. Count services: 2",
                           "Project service 'BetaService' registered. Count services: 3",
                           "Project service 'AlphaService' injected",
                           "Project service 'BetaService' injected",
                           "Project service 'AlphaService' check settings",
                           "Project service 'BetaService' check settings",
                           "Project service 'AlphaService' initiated",
                           "Project service 'BetaService' initiated",
                       }))
        << "no saved-list lines without a save/load service";
}

TEST_F(ServiceTest, InitialisationsRunOneAtATimeAndAwaitPendingWork) {
    settings.Debug = true;
    Service container(settings);
    auto alphaOwned = std::make_unique<AlphaService>(journal);
    // Taken before the pointer is moved into the container. Moving a unique_ptr leaves the object
    // where it is, so the reference holds for as long as the container owns the service.
    AlphaService& alpha = *alphaOwned;
    // Keeps Alpha's initialisation pending until CompleteInit. The journal then shows
    // "Alpha.InitAsync" in place of "Alpha.Init".
    alpha.HoldInit();
    container.RegisterSingle<IAlphaService>(std::move(alphaOwned), ServiceType::Project);
    container.RegisterSingle<IBetaService>(std::make_unique<BetaService>(journal),
                                           ServiceType::Project);
    console.Clear();

    const engine::Task<> setup = container.SetupFromBehaviourAsync(ServiceType::Project);

    EXPECT_FALSE(setup.IsCompleted());
    EXPECT_EQ(journal, (Lines{"Alpha.Inject", "Beta.Inject", "Alpha.CheckSettings",
                              "Beta.CheckSettings", "Alpha.InitAsync"}))
        << "the call returns at the first pending initialisation";
    // Marks the end of the log so far, so that only lines written after the release are compared
    // below.
    const std::size_t before = console.Lines().size();

    // The rest of setup runs inside this call: Alpha is reported as done, Beta is initialised and
    // the task completes, with no queue to pump in between.
    alpha.CompleteInit();

    EXPECT_TRUE(setup.IsCompleted());
    EXPECT_EQ(journal.back(), "Beta.Init") << "the next one starts only after the first is done";
    EXPECT_EQ(TextsFrom(before), (Lines{"Project service 'AlphaService' initiated",
                                        "Project service 'BetaService' initiated"}));
}

TEST_F(ServiceTest, EverySetUpServiceIsHandedToTheSaveLoadServiceAndTakenBack) {
    settings.Debug = true;
    Service container(settings);
    auto* alpha = container.RegisterSingle<IAlphaService>(std::make_unique<AlphaService>(journal),
                                                          ServiceType::Project);
    // Registered after Alpha, yet Alpha still ends up in its list, so registration order does not
    // decide which services get saved.
    auto* saveLoad = container.RegisterSingle<ISaveLoadService<>>(
        std::make_unique<SavedListService>(journal), ServiceType::Project);
    // Casting to a reference throws std::bad_cast if the slot holds another class, so the test
    // fails here and not on a null pointer later.
    auto& saved = dynamic_cast<SavedListService&>(*saveLoad);
    container.RegisterSingle<IEnemyService>(std::make_unique<EnemyService>(journal),
                                            ServiceType::Scene);
    console.Clear();

    container.SetupFromBehaviourAsync(ServiceType::Project);
    // Compares addresses in registration order, so these must be the registered objects
    // themselves.
    EXPECT_EQ(saved.saved, (std::vector<IService*>{alpha, saveLoad}))
        << "all project services, the save/load one included, and no scene service";
    const Lines texts = Texts();
    // Guards the step back of two from the end. Only the last two lines are compared, since the
    // lines of the earlier passes come before them.
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(Lines(texts.end() - 2, texts.end()),
              (Lines{"Project service 'AlphaService' add to 'Saved List'",
                     "Project service 'SavedListService' add to 'Saved List'"}));

    console.Clear();
    // Scene setup was never run, so the enemy service was never added to the list; teardown hands
    // it over for removal all the same.
    container.DestroyFromBehaviour(ServiceType::Scene);
    EXPECT_EQ(saved.removed.size(), 1u) << "the scene's service leaves the saved list";
    EXPECT_TRUE(console.Contains("Scene service 'EnemyService' remove from 'Saved List'"));
}

}  // namespace
}  // namespace norix::coretest
