/*
 * Checks that engine modules run by their order number, outlive the game objects and keep unique
 * names. Two probe modules and one probe component write to a shared trace, which the first test
 * compares as a whole. The probes are registered before main, so engines created later in this
 * program carry them and add to the same trace. A test therefore clears the trace right before the
 * part it measures.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/Engine.h"
#include "tests/support/TestEngine.h"

namespace engine {
namespace {

// A function-local static is built on first use and lives until the program ends, so destructors
// can still write to it after their engine is gone.
std::vector<std::string>& Trace() {
    static std::vector<std::string> trace;
    return trace;
}

class LateProbeModule final : public EngineModule {
public:
    explicit LateProbeModule(IEngine&) {}
    ~LateProbeModule() override { Trace().push_back("late destroyed"); }
    void PollEvents() override { Trace().push_back("late poll"); }
    void Render() override { Trace().push_back("late render"); }
};

class EarlyProbeModule final : public EngineModule {
public:
    explicit EarlyProbeModule(IEngine&) {}
    ~EarlyProbeModule() override { Trace().push_back("early destroyed"); }
    void PollEvents() override { Trace().push_back("early poll"); }
    void Render() override { Trace().push_back("early render"); }
};

class DestroyProbe final : public Behaviour {
public:
    void OnDestroy() override { Trace().push_back("object destroyed"); }
};

}  // namespace

namespace {
// Registered in reverse of their order on purpose: the order number decides, not the
// registration sequence. Every engine of this program has them, as it had from the start.
[[maybe_unused]] const bool kProbesRegistered =
    EngineModules::Register(
        {"LateProbeModule", ModuleOrder::Render + 50, &CreateModule<LateProbeModule>}) &&
    EngineModules::Register(
        {"EarlyProbeModule", ModuleOrder::Platform - 50, &CreateModule<EarlyProbeModule>});
}  // namespace

namespace {

TEST(EngineModule, ModulesRunInOrderAndOutliveEveryObject) {
    {
        // The inner scope ends the engine's life before the last check, which reads what the
        // destructors wrote.
        testing::TestEngine engine;
        ASSERT_NE(engine->Module<EarlyProbeModule>(), nullptr);
        ASSERT_NE(engine->Module<LateProbeModule>(), nullptr);
        GameObject& object = GameObject::Create("Probe");
        object.AddComponent<DestroyProbe>();
        Trace().clear();
        engine.Frames(1);
        // Both polls come before both renders, so the engine takes one hook through the modules
        // before starting the next. The early probe leads because Platform - 50 sorts before
        // Render + 50.
        EXPECT_EQ(Trace(), (std::vector<std::string>{"early poll", "late poll", "early render",
                                                     "late render"}));
        Trace().clear();
    }
    // Teardown goes backwards: the object first, then the modules from the highest order to the
    // lowest.
    EXPECT_EQ(Trace(),
              (std::vector<std::string>{"object destroyed", "late destroyed", "early destroyed"}));
}

TEST(EngineModule, ASecondModuleUnderATakenNameIsRefused) {
    // The refused entry differs from the first in order and in factory, so the order found below
    // shows which of the two was kept.
    EXPECT_FALSE(EngineModules::Register(
        {"LateProbeModule", ModuleOrder::Platform - 60, &CreateModule<EarlyProbeModule>}));
    int named = 0;
    for (const EngineModuleEntry& entry : EngineModules::All()) {
        if (entry.name == "LateProbeModule") {
            ++named;
            EXPECT_EQ(entry.order, ModuleOrder::Render + 50) << "the first registration stays";
        }
    }
    EXPECT_EQ(named, 1);
}

}  // namespace
}  // namespace engine
