// A run's start from a scene whose bootstrap derives from ProjectBehaviourBase and overrides
// nothing, with the master settings switching on the framework services of this build.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/SceneManager.h"
#include "framework/core/NorixServiceFactories.h"
#include "framework/core/Service.h"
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

std::size_t IndexOf(const engine::testing::ConsoleCapture& console, const std::string& part) {
    for (std::size_t i = 0; i < console.Lines().size(); ++i) {
        if (console.Lines()[i].text.find(part) != std::string::npos) {
            return i;
        }
    }
    return console.Lines().size();
}

TEST(NorixStart, ABootstrapThatOverridesNothingStartsTheSwitchedOnServicesInOrder) {
    for (const std::string& name : kInOrder) {
        ASSERT_NE(NorixServiceFactories::Find(name), nullptr) << name << " is in this build";
    }
    auto engine = testing::FrameworkTestEngine::WithNorixSettings(R"({
        "$type": "NorixSettings", "Debug": true, "LoggerService": true,
        "CoroutineRunnerService": true, "FactoryService": true, "PreferencesService": true,
        "SceneLoaderService": true, "StateMachineService": true })");
    engine::testing::ConsoleCapture console;
    ASSERT_TRUE(engine->Scenes().LoadScene("ProjectBootstrap"));
    engine.Frames(2);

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
    EXPECT_LT(IndexOf(console, "'StateMachineService' initiated"), postAwake);
    EXPECT_LT(postAwake, IndexOf(console, "'LoggerService' enabled"));
}

}  // namespace
}  // namespace norix::coretest
