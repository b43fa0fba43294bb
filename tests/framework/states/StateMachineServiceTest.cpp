// The state machine: exit-before-enter order, the names handed to a state, re-entering the
// active state, an unknown state, duplicate adds and the debug lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LogKind.h"
#include "framework/core/ProjectBehaviourBase.h"
#include "framework/core/SingleService.h"
#include "framework/states/StateMachineService.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/FrameworkTestEngine.h"
#include "tests/support/TempDir.h"

namespace norix::statetest {

using Journal = std::vector<std::string>;

// Writes each call as one string with its arguments. States that share a journal therefore also
// show their order among each other, which separate records could not.
class RecordingState : public IState {
public:
    RecordingState(std::string name, Journal& journal)
        : _name(std::move(name)), _journal(journal) {}

    void Enter(std::string_view sceneName, std::string_view defaultSceneName) override {
        // The views are copied into strings, so the journal does not depend on the caller's text
        // after the call.
        _journal.push_back(_name + ".Enter(" + std::string(sceneName) + "," +
                           std::string(defaultSceneName) + ")");
    }
    void Exit() override { _journal.push_back(_name + ".Exit"); }

private:
    std::string _name;
    Journal& _journal;
};

// States are registered under their type, so each role in the tests needs a class of its own. The
// log lines show the class name without its namespace, as in 'MenuState'.
class MenuState final : public RecordingState {
    using RecordingState::RecordingState;
};
class MissionState final : public RecordingState {
    using RecordingState::RecordingState;
};
// Has no instance anywhere; its type alone is what Enter looks for and does not find.
class NeverAddedState final : public RecordingState {
    using RecordingState::RecordingState;
};

namespace {

// Starts every test with two states added and none active, so the first Enter has nothing to exit.
class StateMachineServiceTest : public ::testing::Test {
protected:
    StateMachineServiceTest() {
        _machine.AddState(typeid(MenuState), std::make_unique<MenuState>("Menu", _journal));
        _machine.AddState(typeid(MissionState),
                          std::make_unique<MissionState>("Mission", _journal));
        // Removes the two lines logged by the adds; the tests compare the console with exact
        // lists.
        _console.Clear();
    }

    std::vector<std::string> ConsoleTexts() const {
        std::vector<std::string> texts;
        for (const auto& line : _console.Lines()) {
            texts.push_back(line.text);
        }
        return texts;
    }

    testing::FrameworkTestEngine _engine;
    engine::testing::ConsoleCapture _console;
    StateMachineService _service;  // "Norix/StateMachineSettings" of the test assets has Debug on
    // Bound to the service, so it must be declared after it. The tests call through the interface,
    // as users of the service do.
    IStateMachineService& _machine = _service;
    Journal _journal;
};

TEST_F(StateMachineServiceTest, EnteringHandsOverExactlyTheTwoNames) {
    // The empty default name is passed on as it is and shows as "Menu.Enter(Menu,)".
    _machine.Enter<MenuState>("Menu", "");
    _machine.Enter<MissionState>("Mission3", "Menu");
    const Journal expected{"Menu.Enter(Menu,)", "Menu.Exit", "Mission.Enter(Mission3,Menu)"};
    EXPECT_EQ(_journal, expected) << "the active state exits before the next one enters";
}

TEST_F(StateMachineServiceTest, EnteringTheActiveStateExitsAndEntersItAgain) {
    // The second call has the same state and the same names, yet it is not skipped: the state gets
    // a full exit and a new enter.
    _machine.Enter<MenuState>("Menu", "Menu");
    _machine.Enter<MenuState>("Menu", "Menu");
    const Journal expected{"Menu.Enter(Menu,Menu)", "Menu.Exit", "Menu.Enter(Menu,Menu)"};
    EXPECT_EQ(_journal, expected);
}

TEST_F(StateMachineServiceTest, AnUnknownStateExitsTheActiveOneAndLeavesNoneActive) {
    _machine.Enter<MenuState>("Menu", "Menu");
    // Drops the lines of the first Enter, so the list below holds the failed change alone.
    _console.Clear();

    // The active state is exited although the new one does not exist, so a failed change does not
    // fall back to the old state.
    _machine.Enter<NeverAddedState>("Nowhere", "Menu");

    const Journal afterUnknown{"Menu.Enter(Menu,Menu)", "Menu.Exit"};
    EXPECT_EQ(_journal, afterUnknown) << "exited, and nothing entered";
    // The closing "Change on" line is logged even when the state was not found; only the error
    // between the two tells the cases apart.
    const std::vector<std::string> lines{"Enter 'NeverAddedState' state",
                                         "State 'NeverAddedState' is not found",
                                         "Change on 'NeverAddedState' state"};
    EXPECT_EQ(ConsoleTexts(), lines);
    ASSERT_EQ(_console.Lines().size(), 3u);
    EXPECT_EQ(_console.Lines()[1].kind, engine::LogKind::Error);

    // A second "Menu.Exit" here would mean that the machine still held the state it had already
    // exited.
    _machine.Enter<MissionState>("Mission1", "Menu");
    const Journal afterNext{"Menu.Enter(Menu,Menu)", "Menu.Exit", "Mission.Enter(Mission1,Menu)"};
    EXPECT_EQ(_journal, afterNext) << "no state was active, so nothing exits";
}

TEST_F(StateMachineServiceTest, DebugLinesOfOneEnter) {
    _machine.Enter<MissionState>("Mission1", "Menu");
    const std::vector<std::string> lines{"Enter 'MissionState' state",
                                         "Change on 'MissionState' state"};
    EXPECT_EQ(ConsoleTexts(), lines);
    // Both lines are plain log lines, unlike the error for an unknown state.
    for (const auto& line : _console.Lines()) {
        EXPECT_EQ(line.kind, engine::LogKind::Log) << line.text;
    }
}

// The fixture is not used here, because the lines of the adds themselves are under test.
TEST(StateMachineService, AddLinesCountTheStatesAndASecondAddKeepsTheFirst) {
    testing::FrameworkTestEngine engine;
    engine::testing::ConsoleCapture console;
    StateMachineService machine;
    Journal journal;

    EXPECT_TRUE(machine.AddState(typeid(MenuState), std::make_unique<MenuState>("Menu", journal)));
    EXPECT_TRUE(
        machine.AddState(typeid(MissionState), std::make_unique<MissionState>("Mission", journal)));
    // Same type but another name, so the journal can tell which of the two instances the machine
    // kept.
    EXPECT_FALSE(
        machine.AddState(typeid(MenuState), std::make_unique<MenuState>("SecondMenu", journal)));

    ASSERT_EQ(console.Lines().size(), 3u);
    // The count is taken after the add, so the first state reports 1.
    EXPECT_EQ(console.Lines()[0].text, "Add 'MenuState' state to list. Count states: 1");
    EXPECT_EQ(console.Lines()[1].text, "Add 'MissionState' state to list. Count states: 2");
    EXPECT_EQ(console.Lines()[2].text, "State 'MenuState' is already added");
    EXPECT_EQ(console.Lines()[2].kind, engine::LogKind::Error);

    // An entry starting with "SecondMenu" would mean that the refused add had replaced the first
    // state.
    machine.Enter<MenuState>("Menu", "Menu");
    const Journal expected{"Menu.Enter(Menu,Menu)"};
    EXPECT_EQ(journal, expected) << "the first state stays registered";
}

TEST(StateMachineService, AStateAddedAsNoneIsNotFound) {
    testing::FrameworkTestEngine engine;
    StateMachineService machine;
    // The type is passed with no instance behind it. Entering it must report the state as missing
    // and not call through the null pointer.
    machine.AddState(typeid(MenuState), nullptr);
    // Created after the add, so only the lines of Enter are captured.
    engine::testing::ConsoleCapture console;

    machine.Enter<MenuState>("Menu", "Menu");

    EXPECT_TRUE(console.Contains("State 'MenuState' is not found"));
}

class TestBootstrap final : public ProjectBehaviourBase {};

// Creates the parent folders first, since a stream does not. The stream is a temporary, so the
// file is closed and complete when the function returns.
void WriteFile(const std::filesystem::path& path, std::string_view text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

TEST(StateMachineService, TheMasterSwitchRegistersItAsAProjectService) {
    engine::testing::TempDir assets;
    // Both files must be there before the bootstrap reads them. With the logger switched off, the
    // state machine is the only service, which gives the "Count services: 1" expected below.
    WriteFile(assets / "Resources/NorixSettings.json",
              R"({"$type": "NorixSettings", "Debug": true, "LoggerService": false,
                  "StateMachineService": true})");
    WriteFile(assets / "Resources/Norix/StateMachineSettings.json",
              R"({"$type": "StateMachineSettings", "Debug": false})");
    // Declared outside the block because the state keeps a reference to it and the journal is read
    // after the engine has gone.
    Journal journal;
    {
        testing::FrameworkTestEngine engine(assets.Path());
        engine::testing::ConsoleCapture console;
        // Adding the component is enough: the service is found straight after, with no frame
        // stepped.
        engine::GameObject::Create("Bootstrap").AddComponent<TestBootstrap>();

        IStateMachineService* machine = SingleService<IStateMachineService>::Instance();
        // The cast gives null both for a missing service and for another implementation, so one
        // check covers the two.
        ASSERT_NE(dynamic_cast<StateMachineService*>(machine), nullptr);
        EXPECT_TRUE(console.Contains(
            "Project service 'StateMachineService' registered. Count services: 1"));

        machine->AddState(typeid(MenuState), std::make_unique<MenuState>("Menu", journal));
        machine->Enter<MenuState>("Menu", "Menu");
    }
    // Still a single entry: ending the project does not call Exit on the active state.
    EXPECT_EQ(journal, Journal{"Menu.Enter(Menu,Menu)"});
    EXPECT_EQ(SingleService<IStateMachineService>::Instance(), nullptr) << "gone with the project";
}

}  // namespace
}  // namespace norix::statetest
