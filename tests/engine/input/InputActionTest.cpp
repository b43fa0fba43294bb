/*
 * Runs a single action through its phases and checks both the events it raises and the value it
 * can be polled for. There is no engine: a test sets keys or axes, calls InputSystem::Update for
 * one frame, and the system evaluates the enabled actions, which read their bindings and raise
 * Started, Performed or Canceled for the recorder. The list of enabled actions is shared by the
 * whole process, so the counts include the fixture's own action.
 */
#include "engine/input/InputAction.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/input/InputSystem.h"
#include "tests/engine/input/InputTestSupport.h"

namespace engine {
namespace {

using testing::InputTest;
using testing::PhaseRecord;
using testing::PhaseRecorder;
using Phase = InputActionPhase;

// No binding here sets a ramp, so the results do not depend on this length; each Update simply
// counts as one evaluation.
constexpr float kFrame = 1.0f / 60.0f;

class InputActionTest : public InputTest {
protected:
    // The order of the bindings matters: when two are deflected equally far, the one added first
    // wins, and that is the key pair. The stick is inverted because a controller reports up as
    // negative. Enabling comes last, so each test starts with one action in the system's list.
    InputActionTest() {
        InputBinding keys;
        keys.source = InputSource::Keyboard;
        keys.positive = Key::W;
        keys.negative = Key::S;
        _throttle.AddBinding(keys);
        InputBinding stick;
        stick.source = InputSource::GameController;
        stick.stick = GamepadAxis::LeftStickY;
        stick.invert = true;
        _throttle.AddBinding(stick);
        InputBinding channel;
        channel.source = InputSource::Joystick;
        channel.axis = 2;
        _throttle.AddBinding(channel);
        _throttle.Enable();
    }

    InputAction _throttle{"Throttle"};
};

TEST_F(InputActionTest, PhasesFollowTheValueAwayFromZeroAndBack) {
    PhaseRecorder recorder(_throttle);
    PlugTransmitter();
    struct Frame {
        float axis;
        std::vector<PhaseRecord> raised;
        Phase after;
    };
    // Phases come from comparing one evaluation with the next. Leaving 0 raises Started and
    // Performed together with the same value, an unchanged value raises nothing, and 0.8 to -0.3
    // is a plain Performed because no evaluation saw the 0 between them.
    const Frame frames[] = {
        {0.0f, {}, Phase::Waiting},
        {0.5f, {{Phase::Started, 0.5f}, {Phase::Performed, 0.5f}}, Phase::Performed},
        {0.5f, {}, Phase::Performed},
        {0.8f, {{Phase::Performed, 0.8f}}, Phase::Performed},
        {-0.3f, {{Phase::Performed, -0.3f}}, Phase::Performed},  // through 0 in one frame
        {0.0f, {{Phase::Canceled, 0.0f}}, Phase::Waiting},
        {0.0f, {}, Phase::Waiting},
        {-1.0f, {{Phase::Started, -1.0f}, {Phase::Performed, -1.0f}}, Phase::Performed},
    };
    int index = 0;
    for (const Frame& frame : frames) {
        InputDevices::SetAxis(kTransmitter, 2, frame.axis);
        InputSystem::Update(kFrame);
        EXPECT_EQ(recorder.Take(), frame.raised) << "frame " << index;
        EXPECT_FLOAT_EQ(_throttle.ReadValue(), frame.axis) << "polled value, frame " << index;
        EXPECT_EQ(_throttle.Phase(), frame.after) << "frame " << index;
        ++index;
    }
}

TEST_F(InputActionTest, DisablingAHeldActionCancelsItAndStopsReading) {
    PhaseRecorder recorder(_throttle);
    Keyboard::SetKey(Key::W, true);
    InputSystem::Update(kFrame);
    // Drops the records of the key press, so that the next Take holds only what Disable() raises.
    recorder.Take();

    _throttle.Disable();
    EXPECT_EQ(recorder.Take(), (std::vector<PhaseRecord>{{Phase::Canceled, 0.0f}}));
    EXPECT_FLOAT_EQ(_throttle.ReadValue(), 0.0f);
    EXPECT_EQ(_throttle.Phase(), Phase::Disabled);
    InputSystem::Update(kFrame);
    // Called directly as well, past the system's list: the action itself has to ignore an update
    // while disabled, not merely be skipped by the walk.
    _throttle.Update(kFrame);
    EXPECT_TRUE(recorder.Take().empty()) << "a disabled action reads nothing";

    _throttle.Enable();
    EXPECT_TRUE(recorder.Take().empty()) << "enabling alone raises nothing";
    InputSystem::Update(kFrame);
    EXPECT_EQ(recorder.Take(),
              (std::vector<PhaseRecord>{{Phase::Started, 1.0f}, {Phase::Performed, 1.0f}}))
        << "a key still held starts the action again on the next evaluation";
}

TEST_F(InputActionTest, AStartedHandlerThatDisablesTheActionGetsNoPerformed) {
    PhaseRecorder recorder(_throttle);
    // The handler runs in the middle of an evaluation. Disable() raises Canceled from inside
    // Started, and the evaluation has to notice this on return, or Performed would follow for an
    // action that is already off.
    Subscription stop =
        _throttle.OnStarted().Subscribe([this](const InputActionContext&) { _throttle.Disable(); });
    Keyboard::SetKey(Key::S, true);
    InputSystem::Update(kFrame);
    EXPECT_EQ(recorder.Take(),
              (std::vector<PhaseRecord>{{Phase::Started, -1.0f}, {Phase::Canceled, 0.0f}}));
    EXPECT_FALSE(_throttle.IsEnabled());
    EXPECT_EQ(InputSystem::EnabledCount(), 0u) << "left the list while it was being walked";
}

TEST_F(InputActionTest, SeveralDevicesAtOnceGiveTheDeviceMovedLastOrAStrongerKey) {
    PlugGamepad();
    PlugTransmitter();
    struct Case {
        bool keyW;
        float stickY;  // as the controller reports it: up is negative
        float channel;
        float expected;
        const char* what;
    };
    // Each row sets the gamepad, then the transmitter.
    const Case cases[] = {
        {true, 0.0f, 0.0f, 1.0f, "a key beside resting sticks"},
        {false, -0.4f, 0.0f, 0.4f, "the gamepad alone"},
        {false, -0.4f, -0.7f, -0.7f, "the transmitter moved last"},
        {false, -0.2f, -0.7f, 0.2f, "the gamepad moved last, though pushed less far"},
        {true, 0.3f, -0.7f, 1.0f, "the key is stronger than the driving gamepad"},
        {true, 0.0f, -1.0f, 1.0f, "a tie keeps the binding listed first"},
    };
    // Rows build on each other, since devices keep their axes. In the fourth, the stick goes from
    // -0.4 to -0.2 while the channel stays at -0.7, so the gamepad drives and gives 0.2. In the
    // last, the channel moves to -1 and matches the key's strength, and the key pair wins as the
    // first binding.
    for (const Case& c : cases) {
        Keyboard::SetKey(Key::W, c.keyW);
        InputDevices::SetAxis(kGamepad, 1, c.stickY);
        InputDevices::SetAxis(kTransmitter, 2, c.channel);
        InputSystem::Update(kFrame);
        EXPECT_FLOAT_EQ(_throttle.ReadValue(), c.expected) << c.what;
    }
}

TEST_F(InputActionTest, UnpluggingADeviceMidFlightCancelsTheAction) {
    PhaseRecorder recorder(_throttle);
    PlugTransmitter();
    InputDevices::SetAxis(kTransmitter, 2, 0.6f);
    InputSystem::Update(kFrame);
    recorder.Take();

    // Removal alone is not expected to raise anything here; the next evaluation finds the axis
    // back at 0 and cancels the action as if the stick had been released.
    InputDevices::Remove(kTransmitter);
    InputSystem::Update(kFrame);
    EXPECT_EQ(recorder.Take(), (std::vector<PhaseRecord>{{Phase::Canceled, 0.0f}}));
    EXPECT_FLOAT_EQ(_throttle.ReadValue(), 0.0f);
}

TEST_F(InputActionTest, OnlyLiveEnabledActionsAreEvaluated) {
    auto yaw = std::make_unique<InputAction>("Yaw");
    // The source stays at its default, which has to be the keyboard for D to read 1 below.
    InputBinding keys;
    keys.positive = Key::D;
    yaw->AddBinding(keys);
    yaw->Enable();
    yaw->Enable();
    EXPECT_EQ(InputSystem::EnabledCount(), 2u) << "enabling twice lists an action once";

    Keyboard::SetKey(Key::D, true);
    InputSystem::Update(kFrame);
    EXPECT_FLOAT_EQ(yaw->ReadValue(), 1.0f);
    // Destroyed while enabled and with its key held. If it stayed in the list, the Update below
    // would walk into freed memory.
    yaw.reset();
    EXPECT_EQ(InputSystem::EnabledCount(), 1u) << "a destroyed action leaves the list";
    InputSystem::Update(kFrame);  // and is not touched any more (sanitizers watch this)
}

}  // namespace
}  // namespace engine
