// The container's event passes, ticks, failures inside passes and tear-down.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/MainThreadQueue.h"
#include "framework/core/Service.h"
#include "tests/framework/core/RecordingService.h"
#include "tests/support/ConsoleCapture.h"

namespace norix::coretest {
namespace {

using Lines = std::vector<std::string>;

// Works on a Service directly, with no engine or bootstrap, so each pass runs exactly when a test
// calls it. The container is a local of the test and therefore goes before the journal that its
// services write to.
class ServicePassesTest : public ::testing::Test {
protected:
    // No engine is there to do this. Continuations of the set-up tasks go through the main-thread
    // queue, which has to know its thread.
    void SetUp() override { engine::MainThread::BindToCurrentThread(); }

    Lines Texts() const {
        Lines texts;
        for (const auto& line : console.Lines()) {
            texts.push_back(line.text);
        }
        return texts;
    }

    NorixSettings settings;
    Journal journal;
    engine::testing::ConsoleCapture console;
};

// Runs the synchronous passes one by one over the same container and checks both the calls and the
// log lines. A service takes part by the lifetime its interface gives it, not by the one named at
// registration.
TEST_F(ServicePassesTest, EventPassesGoOverTheLifetimeInRegistrationOrder) {
    struct Case {
        std::function<void(Service&)> pass;
        std::string step;
        std::string line;
    };
    // The step is the journal's word and the line is the log's word for the same call, such as
    // "OnEnable" and "enabled".
    const std::vector<Case> cases = {
        {[](Service& c) { c.StartFromBehaviour(ServiceType::Project); }, "Start", "started"},
        {[](Service& c) { c.OnEnableFromBehaviour(ServiceType::Project); }, "OnEnable", "enabled"},
        {[](Service& c) { c.PauseFromBehaviour(ServiceType::Project, true); }, "Pause(true)",
         "paused 'True'"},
        {[](Service& c) { c.PauseFromBehaviour(ServiceType::Project, false); }, "Pause(false)",
         "paused 'False'"},
        {[](Service& c) { c.OnDisableFromBehaviour(ServiceType::Project); }, "OnDisable",
         "disabled"},
    };
    settings.Debug = true;
    Service container(settings);
    container.RegisterSingle<IAlphaService>(std::make_unique<AlphaService>(journal),
                                            ServiceType::Project);
    // A scene class registered by the project bootstrap: named Project, passed over.
    container.RegisterSingle<IEnemyService>(std::make_unique<EnemyService>(journal),
                                            ServiceType::Project);
    container.RegisterSingle<IBetaService>(std::make_unique<BetaService>(journal),
                                           ServiceType::Project);
    // Alpha was the first, so the scene class is number two; it is counted and named like a
    // project service even though project passes leave it out.
    EXPECT_TRUE(console.Contains("Project service 'EnemyService' registered. Count services: 2"));

    for (const Case& c : cases) {
        journal.clear();
        console.Clear();
        c.pass(container);
        // EnemyService sits between the two in registration order, so its absence shows that it
        // was skipped and not that the pass ended early.
        EXPECT_EQ(journal, (Lines{"Alpha." + c.step, "Beta." + c.step})) << c.line;
        EXPECT_EQ(Texts(), (Lines{"Project service 'AlphaService' " + c.line,
                                  "Project service 'BetaService' " + c.line}));
    }

    journal.clear();
    // The returned task is not kept: nothing is held open, so the three steps are in the journal
    // when the call returns.
    container.SetupFromBehaviourAsync(ServiceType::Scene);
    EXPECT_EQ(journal, (Lines{"Enemy.Inject", "Enemy.CheckSettings", "Enemy.Init"}))
        << "the next scene set-up takes the scene class in";
    container.DestroyFromBehaviour(ServiceType::Scene);
    EXPECT_EQ(SingleService<IEnemyService>::Instance(), nullptr) << "and its tear-down removes it";
    EXPECT_NE(SingleService<IAlphaService>::Instance(), nullptr);
}

// Set-up runs as a series of passes, each over the services in order. A failure in the middle
// service shows both effects: the services after it miss that pass, and the later passes do not
// run at all.
TEST_F(ServicePassesTest, AFailureInsideAPassEndsItAtThatService) {
    struct Case {
        std::string failAt;
        // Chooses a failure that comes through the pending task after the set-up has suspended,
        // instead of a throw during the pass.
        bool failHeldInit;
        Lines journal;
    };
    // In the "Init" case Gamma has its first two steps but no Init, because Beta failed before its
    // turn. In the last case Beta shows "InitAsync" since its initialisation was held.
    const std::vector<Case> cases = {
        {"Inject", false, {"Alpha.Inject", "Beta.Inject"}},
        {"CheckSettings",
         false,
         {"Alpha.Inject", "Beta.Inject", "Gamma.Inject", "Alpha.CheckSettings",
          "Beta.CheckSettings"}},
        {"Init",
         false,
         {"Alpha.Inject", "Beta.Inject", "Gamma.Inject", "Alpha.CheckSettings",
          "Beta.CheckSettings", "Gamma.CheckSettings", "Alpha.Init", "Beta.Init"}},
        {"",
         true,
         {"Alpha.Inject", "Beta.Inject", "Gamma.Inject", "Alpha.CheckSettings",
          "Beta.CheckSettings", "Gamma.CheckSettings", "Alpha.Init", "Beta.InitAsync"}},
    };
    for (const Case& c : cases) {
        // Outside the inner block, because the services add their "~" entries when the container
        // closes at its end.
        Journal calls;
        SavedListService* saveLoad = nullptr;
        {
            Service container(settings);
            container.RegisterSingle<IAlphaService>(std::make_unique<AlphaService>(calls),
                                                    ServiceType::Project);
            auto beta = std::make_unique<BetaService>(calls);
            // The unique_ptr is moved into the container below, so a reference is kept to reach
            // the object for FailInit.
            BetaService& betaRef = *beta;
            // An empty string matches no step, so in the last case this arms nothing.
            betaRef.FailAt(c.failAt);
            if (c.failHeldInit) {
                betaRef.HoldInit();
            }
            container.RegisterSingle<IBetaService>(std::move(beta), ServiceType::Project);
            container.RegisterSingle<IGammaService>(std::make_unique<GammaService>(calls),
                                                    ServiceType::Project);
            auto saved = std::make_unique<SavedListService>(calls);
            saveLoad = saved.get();
            // No step has this name, so the save/load service itself does not fail.
            saveLoad->FailAt("never");
            // Registered last but it is a save/load service: its hand-off must not run.
            container.RegisterSingle<ISaveLoadService<>>(std::move(saved), ServiceType::Project);

            // A failure inside a pass does not leave through this call; it is stored in the
            // returned task, so the call needs no EXPECT_THROW.
            const engine::Task<> setup = container.SetupFromBehaviourAsync(ServiceType::Project);
            if (c.failHeldInit) {
                EXPECT_FALSE(setup.IsCompleted());
                // The set-up resumes within this call, so the task is already complete at the next
                // check.
                betaRef.FailInit();
            }
            ASSERT_TRUE(setup.IsCompleted()) << c.failAt;
            EXPECT_THROW(setup.Result(), std::runtime_error) << "the set-up task fails";
            // Has to be read inside the block, while the container still owns the service.
            EXPECT_TRUE(saveLoad->saved.empty()) << "no pass after the failing one runs";

            // SavedListService records its own lifecycle steps too. Leaving them out lets the
            // table list the three services under test.
            Lines withoutSaveLoad;
            for (const std::string& call : calls) {
                if (call.rfind("SaveLoad.", 0) != 0) {
                    withoutSaveLoad.push_back(call);
                }
            }
            EXPECT_EQ(withoutSaveLoad, c.journal) << "failing at " << c.failAt;
        }
    }
}

TEST_F(ServicePassesTest, AFailingEventPassPropagatesAndSkipsTheRest) {
    Service container(settings);
    container.RegisterSingle<IAlphaService>(std::make_unique<AlphaService>(journal),
                                            ServiceType::Project);
    auto beta = std::make_unique<BetaService>(journal);
    beta->FailAt("Start");
    container.RegisterSingle<IBetaService>(std::move(beta), ServiceType::Project);
    container.RegisterSingle<IGammaService>(std::make_unique<GammaService>(journal),
                                            ServiceType::Project);
    // Start is a plain synchronous pass, so the exception comes straight out of the call, unlike
    // the set-up above, which puts it in a task.
    EXPECT_THROW(container.StartFromBehaviour(ServiceType::Project), std::runtime_error);
    EXPECT_EQ(journal, (Lines{"Alpha.Start", "Beta.Start"}));
}

// The integer sequence deduces N..., and the fold over the comma operator makes one registration
// for each number, from left to right. The sequence 0, 1, 2 registers P0, P1 and P2 in that order.
template <int... N>
void RegisterProject(Service& container, Journal& journal, std::integer_sequence<int, N...>) {
    (container.RegisterSingle<INumberedProject<N>>(
         std::make_unique<NumberedProjectService<N>>(journal), ServiceType::Project),
     ...);
}
template <int... N>
void RegisterScene(Service& container, Journal& journal, std::integer_sequence<int, N...>) {
    (container.RegisterSingle<INumberedScene<N>>(std::make_unique<NumberedSceneService<N>>(journal),
                                                 ServiceType::Scene),
     ...);
}
// True when each numbered slot is filled; the fold stops at the first empty one.
template <int... N>
bool AllProjectSlotsSet(std::integer_sequence<int, N...>) {
    return ((SingleService<INumberedProject<N>>::Instance() != nullptr) && ...);
}
// The opposite check for scene slots: one that is still filled makes it false.
template <int... N>
bool NoSceneSlotSet(std::integer_sequence<int, N...>) {
    return ((SingleService<INumberedScene<N>>::Instance() == nullptr) && ...);
}

// Twenty project services beside three scene ones make it likely that a removal which skips or
// takes a neighbour is seen, both in the slots and in the counts.
TEST_F(ServicePassesTest, SceneTearDownLeavesTheProjectServices) {
    settings.Debug = true;
    Service container(settings);
    RegisterProject(container, journal, std::make_integer_sequence<int, 20>{});
    RegisterScene(container, journal, std::make_integer_sequence<int, 3>{});
    container.SetupFromBehaviourAsync(ServiceType::Scene);
    // Set-up entries and their log lines go away here, so both lists below begin with the
    // tear-down.
    journal.clear();
    console.Clear();

    container.DestroyFromBehaviour(ServiceType::Scene);

    EXPECT_EQ(container.Count(), 20u);
    EXPECT_EQ(Service::Container(), &container) << "the container stays after a scene";
    EXPECT_TRUE(AllProjectSlotsSet(std::make_integer_sequence<int, 20>{}));
    EXPECT_TRUE(NoSceneSlotSet(std::make_integer_sequence<int, 3>{}));
    // The tear-down goes in rounds: Destroy reaches every scene service before the first of them
    // is freed, so a service can still find the others during its Destroy. There is no OnDisable,
    // because that is a separate pass which this test does not call.
    EXPECT_EQ(journal, (Lines{"S0.Destroy", "S1.Destroy", "S2.Destroy", "S0.~", "S1.~", "S2.~"}));
    // Three rounds of lines, each in registration order. The container starts with 20 + 3 = 23
    // services, so the removals report 22, 21 and 20.
    EXPECT_EQ(Texts(), (Lines{
                           "Scene service 'NumberedSceneService<0>' destroyed",
                           "Scene service 'NumberedSceneService<1>' destroyed",
                           "Scene service 'NumberedSceneService<2>' destroyed",
                           "Scene service 'NumberedSceneService<0>' invoke action 'Remove'",
                           "Scene service 'NumberedSceneService<1>' invoke action 'Remove'",
                           "Scene service 'NumberedSceneService<2>' invoke action 'Remove'",
                           "Scene service 'NumberedSceneService<0>' remove. Count services: 22",
                           "Scene service 'NumberedSceneService<1>' remove. Count services: 21",
                           "Scene service 'NumberedSceneService<2>' remove. Count services: 20",
                       }));
}

TEST_F(ServicePassesTest, ProjectTearDownEmptiesEverySlotAndDiscardsTheContainer) {
    settings.Debug = true;
    Service container(settings);
    RegisterProject(container, journal, std::make_integer_sequence<int, 3>{});
    console.Clear();

    container.DestroyFromBehaviour(ServiceType::Project);

    // The local object is still there and can be asked; what the project tear-down resets is the
    // static pointer to it.
    EXPECT_EQ(container.Count(), 0u);
    EXPECT_EQ(Service::Container(), nullptr);
    // The first and the last of the three slots stand for the rest.
    EXPECT_EQ(SingleService<INumberedProject<0>>::Instance(), nullptr);
    EXPECT_EQ(SingleService<INumberedProject<2>>::Instance(), nullptr);
    ASSERT_FALSE(console.Lines().empty());
    EXPECT_EQ(console.Lines().back().text, "'Service container' removed");
    // The counts go 2, 1, 0, and the last registered service is the one that leaves 0.
    EXPECT_TRUE(
        console.Contains("Project service 'NumberedProjectService<2>' remove. Count services: 0"));
}

// The update calls take no lifetime, so one call serves project and scene services together in the
// order they were registered.
TEST_F(ServicePassesTest, TicksReachTheTickableServicesOfBothLifetimesInOrder) {
    struct Case {
        std::function<void(Service&)> tick;
        Lines journal;
    };
    // Frame has the update clock alone and Physics the fixed and late ones, while AllTicks is in
    // each row. Alpha has no tick interface and is in none.
    const std::vector<Case> cases = {
        {[](Service& c) { c.UpdateFromBehaviour(); }, {"Frame.Tick", "AllTicks.Tick"}},
        {[](Service& c) { c.FixedUpdateFromBehaviour(); },
         {"Physics.FixedTick", "AllTicks.FixedTick"}},
        {[](Service& c) { c.LateUpdateFromBehaviour(); },
         {"Physics.LateTick", "AllTicks.LateTick"}},
    };
    settings.Debug = true;
    Service container(settings);
    container.RegisterSingle<IAlphaService>(std::make_unique<AlphaService>(journal),
                                            ServiceType::Project);
    container.RegisterSingle<IBetaService>(std::make_unique<FrameService>(journal),
                                           ServiceType::Project);
    container.RegisterSingle<IEnemyService>(std::make_unique<PhysicsSceneService>(journal),
                                            ServiceType::Scene);
    // A project service registered after a scene one: it comes second in the fixed and late rows,
    // which shows that order goes by registration and not by lifetime.
    container.RegisterSingle<IGammaService>(std::make_unique<AllTicksService>(journal),
                                            ServiceType::Project);
    for (const Case& c : cases) {
        journal.clear();
        console.Clear();
        c.tick(container);
        EXPECT_EQ(journal, c.journal) << "a service without the interface is never ticked";
        // Debug is on here, so the silence belongs to the ticks and not to the settings.
        EXPECT_TRUE(console.Lines().empty()) << "ticks log nothing";
    }
}

// Goes through a whole life of both lifetimes with the default settings, where Debug is off, and
// causes one error on the way.
TEST_F(ServicePassesTest, WithDebugOffOnlyErrorLinesAreWritten) {
    Service container(settings);
    container.RegisterSingle<IAlphaService>(std::make_unique<AlphaService>(journal),
                                            ServiceType::Project);
    container.RegisterSingle<IEnemyService>(std::make_unique<EnemyService>(journal),
                                            ServiceType::Scene);
    container.SetupFromBehaviourAsync(ServiceType::Project);
    container.SetupFromBehaviourAsync(ServiceType::Scene);
    container.OnEnableFromBehaviour(ServiceType::Project);
    container.StartFromBehaviour(ServiceType::Project);
    container.PauseFromBehaviour(ServiceType::Project, true);
    // Nothing is registered under this interface, so the lookup writes the one line that the test
    // expects.
    container.GetSingle<IMissionService>();
    container.OnDisableFromBehaviour(ServiceType::Project);
    container.DestroyFromBehaviour(ServiceType::Scene);
    container.DestroyFromBehaviour(ServiceType::Project);
    // Fails both when a lifecycle line gets out with Debug off and when the lookup error is held
    // back.
    ASSERT_EQ(console.Lines().size(), 1u);
    EXPECT_EQ(console.Lines()[0].kind, engine::LogKind::Error);
}

// Set-up is suspended on Alpha when the container goes away. What resumes afterwards must not go
// on to the next service, which no longer exists.
TEST_F(ServicePassesTest, ASetUpThatResumesAfterTheContainerIsGoneStops) {
    auto container = std::make_unique<Service>(settings);
    auto alpha = std::make_unique<AlphaService>(journal);
    alpha->HoldInit();
    container->RegisterSingle<IAlphaService>(std::move(alpha), ServiceType::Project);
    // Next in line for Init, so it would show up in the journal if the resumed set-up carried on.
    container->RegisterSingle<IBetaService>(std::make_unique<BetaService>(journal),
                                            ServiceType::Project);
    // Kept outside the container, so the outcome can still be asked for once the container has
    // been destroyed.
    const engine::Task<> setup = container->SetupFromBehaviourAsync(ServiceType::Project);

    container.reset();  // the held initialisation now ends as a broken promise
    EXPECT_EQ(SingleService<IAlphaService>::Instance(), nullptr) << "slots do not outlive it";
    // Runs what the broken promise queued for the main thread, which gives the suspended set-up
    // its chance to resume and end.
    engine::MainThread::Drain();

    // Completed rather than left pending, so code waiting on the set-up is not stuck for good.
    EXPECT_TRUE(setup.IsCompleted());
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Beta.Init"), 0);
}

}  // namespace
}  // namespace norix::coretest
