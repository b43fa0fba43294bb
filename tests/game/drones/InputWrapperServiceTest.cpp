// The four stick axes: written by the joysticks and by the flight actions' phases, read by the
// flight models, and the idle checks that the levelling relies on.

#include "game/drones/InputWrapperService.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/InputAction.h"
#include "engine/input/InputActionSet.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/InputDevices.h"
#include "engine/platform/Keyboard.h"
#include "framework/core/NorixSettings.h"
#include "framework/core/Service.h"
#include "tests/game/drones/FlightRig.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/TempDir.h"

namespace game {
namespace {

using testing::FlightRig;

// A snapshot of the four stick values, in the order FlightRig::Sticks takes them. The defaulted
// comparison is exact, with no tolerance, so a test passes only if the service hands back the very
// float that was stored.
struct Axes {
    float throttle, yaw, pitch, roll;
    bool operator==(const Axes&) const = default;
};

Axes Read(const IInputWrapperService& input) {
    return {input.ThrottleInput(), input.YawInput(), input.PitchInput(), input.RollInput()};
}

// Lets gtest print readable values when an Axes comparison fails; without it the message would
// show raw bytes.
std::ostream& operator<<(std::ostream& out, const Axes& a) {
    return out << "(" << a.throttle << ", " << a.yaw << ", " << a.pitch << ", " << a.roll << ")";
}

// No device state leaks in from or out to other tests.
class CleanDevices {
public:
    // Keyboard and device state is reached through static calls, so it outlives any one test.
    // Declare this object before the rig: it then clears ahead of the rig's set-up and, as locals
    // die in reverse order, once more after the rig is gone.
    CleanDevices() { Clear(); }
    ~CleanDevices() { Clear(); }
    // A copy's destructor would clear the devices in the middle of a test.
    CleanDevices(const CleanDevices&) = delete;
    CleanDevices& operator=(const CleanDevices&) = delete;

private:
    static void Clear() {
        engine::Keyboard::Reset();
        engine::InputDevices::Clear();
    }
};

TEST(InputWrapperService, JoystickWritesGoToTheNamedAxisOnly) {
    struct Case {
        InputJoystickType type;
        Axes expected;
    };
    const Case cases[] = {
        {InputJoystickType::Throttle, {0.5f, 0, 0, 0}},
        {InputJoystickType::Yaw, {0, 0.5f, 0, 0}},
        {InputJoystickType::Pitch, {0, 0, 0.5f, 0}},
        {InputJoystickType::Roll, {0, 0, 0, 0.5f}},
    };
    for (const Case& c : cases) {
        // A new rig for each case, because the axis written by the case before would still hold
        // its 0.5.
        FlightRig rig;
        EXPECT_EQ(Read(rig.Input()), (Axes{0, 0, 0, 0})) << "the axes start at 0";
        rig.Input().SetJoystickInput(c.type, 0.5f);
        EXPECT_EQ(Read(rig.Input()), c.expected) << engine::EnumToString(c.type);
    }
}

TEST(InputWrapperService, AnAxisOutsideTheFourIsReportedAndStoresNothing) {
    FlightRig rig;
    // Four different non-zero values, so that a stray write or a reset shows up on whichever axis
    // it lands.
    rig.Sticks(0.1f, 0.2f, 0.3f, 0.4f);
    engine::testing::ConsoleCapture console;
    // One value with a name and one without: the report prints the name for the first and falls
    // back to the bare number for the second.
    rig.Input().SetJoystickInput(InputJoystickType::None, 1.0f);
    rig.Input().SetJoystickInput(static_cast<InputJoystickType>(7), 1.0f);
    EXPECT_EQ(Read(rig.Input()), (Axes{0.1f, 0.2f, 0.3f, 0.4f}));
    std::vector<std::string> errors;
    // Only errors are collected, so other log output cannot upset the comparison. Comparing the
    // whole list also pins the count and the order: one report per bad call.
    for (const auto& line : console.Lines()) {
        if (line.kind == engine::LogKind::Error) {
            errors.push_back(line.text);
        }
    }
    EXPECT_EQ(errors, (std::vector<std::string>{"Unknown type 'None' in enum 'InputJoystickType'",
                                                "Unknown type '7' in enum 'InputJoystickType'"}));
}

TEST(InputWrapperService, AHeldStickAxisWinsOverTheDevicesUntilItIsReleased) {
    CleanDevices devices;
    FlightRig rig;
    engine::InputDevices::Add(2, engine::InputDeviceKind::Joystick, "RC transmitter", 8, 8);
    auto* actions =
        rig.Engine()->GetResources().Load<engine::InputActionSet>("Input/FlightActions");
    ASSERT_NE(actions, nullptr);
    const engine::InputAction& elevator = *actions->FindAction("Pitch");
    // The steps run in order on one rig, each starting from the state the step before left behind.
    // An empty stick means nobody is holding the axis, which is not the same as holding it at 0.
    struct Step {
        const char* what;
        float channel;               // the transmitter's elevator (pitch)
        std::optional<float> stick;  // held on screen at this value, or released
    };
    const Step steps[] = {
        {"the transmitter alone", 0.4f, std::nullopt},
        {"a finger takes the axis", 0.4f, -0.2f},
        {"the transmitter moves under the finger", -0.8f, -0.2f},
        {"released: the transmitter's latest value", -0.8f, std::nullopt},
        {"the transmitter centres", 0.0f, std::nullopt},
        {"held at 0 masks the transmitter", 0.7f, 0.0f},
        {"released again", 0.7f, std::nullopt},
    };
    // Remembers whether the previous step held the axis, so that release is called only on the
    // change from held to free and not in steps where the stick was already free.
    bool held = false;
    for (const Step& step : steps) {
        engine::InputDevices::SetAxis(2, 1, step.channel);
        if (step.stick) {
            rig.Input().SetJoystickInput(InputJoystickType::Pitch, *step.stick);
        } else if (held) {
            rig.Input().ReleaseJoystickInput(InputJoystickType::Pitch);
        }
        held = step.stick.has_value();
        rig.Steps(1);
        // The action must keep following the transmitter even while a finger masks it, which shows
        // that the masking happens in the service and not at the device. Only zero or non-zero is
        // compared, so the check does not depend on how the action shapes the raw channel.
        EXPECT_EQ(elevator.ReadValue() != 0.0f, step.channel != 0.0f) << step.what;
        // With the channel at -0.8 and the stick at -0.2 the axis must read -0.2; once released it
        // must equal the action's current reading. A stick held at 0.0f still has a value, so
        // value_or yields 0 there while the action reads something else.
        EXPECT_EQ(rig.Input().PitchInput(), step.stick.value_or(elevator.ReadValue())) << step.what;
    }
    EXPECT_EQ(rig.Input().RollInput(), 0.0f) << "only the named axis is taken";
}

TEST(InputWrapperService, IdleMeansExactlyZeroOrADenormal) {
    // The smallest positive float, used as a unit to place cases on either side of the idle limit.
    const float tiny = std::numeric_limits<float>::denorm_min();
    struct Case {
        float value;
        bool idle;
    };
    // The limit lies between 7 and 8 of these units. Both are denormals, yet only the first counts
    // as idle. For stick values this is as good as an exact comparison: even -1e-7 is input, so an
    // axis has to come back to 0 itself and not merely near it.
    const Case cases[] = {{0.0f, true},         {-0.0f, true},        {tiny, true},
                          {-7.0f * tiny, true}, {8.0f * tiny, false}, {1e-30f, false},
                          {-1e-7f, false},      {1.0f, false}};
    const InputJoystickType axes[] = {InputJoystickType::Throttle, InputJoystickType::Yaw,
                                      InputJoystickType::Pitch, InputJoystickType::Roll};
    FlightRig rig;
    IInputWrapperService& input = rig.Input();
    for (const InputJoystickType axis : axes) {
        // Throttle and yaw belong to the left stick, pitch and roll to the right.
        const bool left = axis == InputJoystickType::Throttle || axis == InputJoystickType::Yaw;
        for (const Case& c : cases) {
            // Each axis's last case leaves 1.0 behind, which would keep the next axis's checks
            // from ever reading idle.
            rig.Sticks(0.0f, 0.0f, 0.0f, 0.0f);
            input.SetJoystickInput(axis, c.value);
            EXPECT_EQ(input.IsInputIdle(), c.idle) << engine::EnumToString(axis) << " " << c.value;
            // The side that was not touched must be idle whatever the value. With throttle at 1.0
            // the left side is busy, the right side is idle and the whole input is not idle.
            EXPECT_EQ(input.IsLeftInputIdle(), !left || c.idle)
                << engine::EnumToString(axis) << " " << c.value;
            EXPECT_EQ(input.IsRightInputIdle(), left || c.idle)
                << engine::EnumToString(axis) << " " << c.value;
        }
    }
}

TEST(InputWrapperService, EveryPhaseOfAFlightActionReachesItsAxis) {
    struct Case {
        const char* action;
        int transmitterAxis;  // as bound in Input/FlightActions
        // A pointer to the getter, so one loop can read whichever axis the case names.
        float (IInputWrapperService::*axis)() const;
    };
    const Case cases[] = {
        {"Throttle", 2, &IInputWrapperService::ThrottleInput},
        {"Yaw", 3, &IInputWrapperService::YawInput},
        {"Pitch", 1, &IInputWrapperService::PitchInput},
        {"Roll", 0, &IInputWrapperService::RollInput},
    };
    constexpr int kTransmitter = 2;
    for (const Case& c : cases) {
        CleanDevices devices;
        FlightRig rig;
        engine::InputDevices::Add(kTransmitter, engine::InputDeviceKind::Joystick, "RC transmitter",
                                  8, 8);
        auto* actions =
            rig.Engine()->GetResources().Load<engine::InputActionSet>("Input/FlightActions");
        ASSERT_NE(actions, nullptr);
        engine::InputAction* action = actions->FindAction(c.action);
        ASSERT_NE(action, nullptr) << c.action;
        // What the axis holds when each phase reaches a later listener.
        struct Seen {
            engine::InputActionPhase phase;
            float action;
            float axis;
        };
        std::vector<Seen> seen;
        // Reads the axis inside the callback, not after the frame, so a service that updated its
        // axes late would be caught. The service attached its own handlers during the rig's
        // set-up, before the subscriptions below.
        const auto record = [&](const engine::InputActionContext& context) {
            seen.push_back({context.phase, context.ReadValue(), (rig.Input().*c.axis)()});
        };
        const engine::Subscription started = action->OnStarted().Subscribe(record);
        const engine::Subscription performed = action->OnPerformed().Subscribe(record);
        const engine::Subscription canceled = action->OnCanceled().Subscribe(record);

        // Going from rest to 0.6 raises started and performed in one frame. The jump to -0.3
        // crosses zero without stopping there, so it raises only performed, and 0 raises canceled:
        // four records from three frames.
        for (const float stick : {0.6f, -0.3f, 0.0f}) {
            engine::InputDevices::SetAxis(kTransmitter, c.transmitterAxis, stick);
            rig.Steps(1);
            EXPECT_EQ((rig.Input().*c.axis)(), action->ReadValue()) << c.action << " " << stick;
        }
        // Has to be an assertion that stops the test, since the lines below index the four
        // records.
        ASSERT_EQ(seen.size(), 4u) << c.action << ": started, performed, performed, canceled";
        EXPECT_EQ(seen[0].phase, engine::InputActionPhase::Started) << c.action;
        EXPECT_EQ(seen[1].phase, engine::InputActionPhase::Performed) << c.action;
        EXPECT_EQ(seen[2].phase, engine::InputActionPhase::Performed) << c.action;
        EXPECT_EQ(seen[3].phase, engine::InputActionPhase::Canceled) << c.action;
        EXPECT_GT(seen[1].action, 0.0f) << c.action;
        EXPECT_LT(seen[2].action, 0.0f) << c.action;
        for (const Seen& s : seen) {
            EXPECT_EQ(s.axis, s.action) << c.action << " " << engine::EnumToString(s.phase)
                                        << ": the axis holds the action's value at once";
        }
        EXPECT_EQ((rig.Input().*c.axis)(), 0.0f) << c.action << ": canceled back to 0";
    }
}

TEST(InputWrapperService, TheKeyboardFliesThroughTheSameActions) {
    CleanDevices devices;
    FlightRig rig;
    rig.Steps(1);  // a frame gone by, so the next one has a length to ramp by
    // W and Up push throttle and pitch up, while A and Left pull yaw and roll down.
    engine::Keyboard::SetKey(engine::Key::W, true);
    engine::Keyboard::SetKey(engine::Key::A, true);
    engine::Keyboard::SetKey(engine::Key::Up, true);
    engine::Keyboard::SetKey(engine::Key::Left, true);
    rig.Steps(1);
    const Axes first = Read(rig.Input());
    EXPECT_GT(first.throttle, 0.0f) << "the keys start to push at once";
    EXPECT_LT(first.throttle, 0.5f) << "but ramp rather than slam";
    rig.Steps(10);
    EXPECT_EQ(Read(rig.Input()), (Axes{1.0f, -0.5f, 1.0f, -1.0f}))
        << "held past the ramp; the yaw keys turn at half a stick";
    // One key on each side is let go and the other stays down, so each side has an axis that
    // returns to 0 and one that keeps the side from being idle.
    engine::Keyboard::SetKey(engine::Key::W, false);
    engine::Keyboard::SetKey(engine::Key::Up, false);
    rig.Steps(10);
    EXPECT_EQ(Read(rig.Input()), (Axes{0.0f, -0.5f, 0.0f, -1.0f})) << "exactly back at 0";
    EXPECT_FALSE(rig.Input().IsLeftInputIdle()) << "yaw held";
    EXPECT_FALSE(rig.Input().IsRightInputIdle()) << "roll held";
}

TEST(InputWrapperService, TheSceneEnablesTheActionSetAndItsEndDisablesIt) {
    CleanDevices devices;
    FlightRig rig;
    auto* actions =
        rig.Engine()->GetResources().Load<engine::InputActionSet>("Input/FlightActions");
    ASSERT_NE(actions, nullptr);
    EXPECT_TRUE(actions->IsEnabled()) << "enabled as a whole at set-up";
    for (const auto& action : actions->Actions()) {
        // The single subscriber to each phase is the service's own handler; a second one would
        // mean the phase is handled twice.
        EXPECT_EQ(action->OnStarted().SubscriberCount(), 1u) << action->Name();
        EXPECT_EQ(action->OnPerformed().SubscriberCount(), 1u) << action->Name();
        EXPECT_EQ(action->OnCanceled().SubscriberCount(), 1u) << action->Name();
    }
    // Ends the scene early. The rig's destructor calls this again, which does nothing because the
    // input pointer is already null.
    rig.EndScene();
    for (const auto& action : actions->Actions()) {
        EXPECT_FALSE(action->IsEnabled()) << action->Name();
        EXPECT_EQ(action->OnStarted().SubscriberCount() + action->OnPerformed().SubscriberCount() +
                      action->OnCanceled().SubscriberCount(),
                  0u)
            << action->Name() << ": every handler detached";
    }
}

// A bare container with only the input service, on assets of the test's own.
struct LoneInputService {
    explicit LoneInputService(const std::filesystem::path& assets) : engine(assets) {
        input = container.RegisterSingle<IInputWrapperService>(
            std::make_unique<InputWrapperService>(), norix::ServiceType::Scene);
        // A constructor cannot wait, so the set-up has to be complete by the time the call
        // returns.
        const engine::Task<> setup = container.SetupFromBehaviourAsync(norix::ServiceType::Scene);
        EXPECT_TRUE(setup.IsCompleted());
    }
    // Runs before any member is destroyed, so the service is torn down while the engine is still
    // alive.
    ~LoneInputService() { container.DestroyFromBehaviour(norix::ServiceType::Scene); }

    // The member order matters: the container is built from the settings, and the engine, being
    // first, is destroyed last.
    testing::GameTestEngine engine;
    norix::NorixSettings settings;
    norix::Service container{settings};
    // Not owned; the container took over the service when it was registered.
    IInputWrapperService* input = nullptr;
};

TEST(InputWrapperService, WithoutItsSettingsTheServiceStillHoldsTheAxes) {
    CleanDevices devices;
    engine::testing::TempDir emptyAssets;
    std::filesystem::create_directories(emptyAssets.Path() / "Resources");
    engine::testing::ConsoleCapture console;
    {
        // The inner block ends the service's life before the count of enabled actions is taken
        // below.
        LoneInputService lone(emptyAssets.Path());
        EXPECT_TRUE(console.Contains(
            "Resource file 'Assets/Resources/Services/InputWrapperSettings' not found."));
        engine::Keyboard::SetKey(engine::Key::W, true);
        lone.engine->Step(0.02f);
        EXPECT_EQ(lone.input->ThrottleInput(), 0.0f) << "no actions, no device input";
        lone.input->SetJoystickInput(InputJoystickType::Pitch, 0.25f);
        EXPECT_EQ(lone.input->PitchInput(), 0.25f) << "the on-screen sticks still work";
    }
    EXPECT_EQ(engine::InputSystem::EnabledCount(), 0u);
}

TEST(InputWrapperService, AnActionMissingFromTheSetLeavesTheOthersWorking) {
    CleanDevices devices;
    engine::testing::TempDir assets;
    const std::filesystem::path resources = assets.Path() / "Resources";
    std::filesystem::create_directories(resources / "Services");
    // The real action set is copied, so the only thing wrong is the yaw entry in the settings
    // below, which names an action the set does not have.
    std::filesystem::copy(testing::RealAssets() / "Resources" / "Input", resources / "Input");
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // on disk before the service reads it.
    std::ofstream(resources / "Services" / "InputWrapperSettings.json") << R"({
        "$type": "InputWrapperSettings",
        "InputActionAsset": "Input/FlightActions",
        "InputThrottle": "Input/FlightActions/Throttle",
        "InputYaw": "Input/FlightActions/Rudder",
        "InputPitch": "Input/FlightActions/Pitch",
        "InputRoll": "Input/FlightActions/Roll" })";
    engine::testing::ConsoleCapture console;
    LoneInputService lone(assets.Path());
    EXPECT_TRUE(console.Contains("Input action 'Input/FlightActions/Rudder' not found"));
    for (const engine::Key key :
         {engine::Key::W, engine::Key::D, engine::Key::Up, engine::Key::Right}) {
        engine::Keyboard::SetKey(key, true);
    }
    // 10 frames of 0.02 s make 0.2 s, long enough for the keys to finish their ramp and read
    // exactly 1.
    for (int frame = 0; frame < 10; ++frame) {
        lone.engine->Step(0.02f);
    }
    EXPECT_EQ(Read(*lone.input), (Axes{1.0f, 0.0f, 1.0f, 1.0f}))
        << "yaw has no action; the other three follow their keys";
}

}  // namespace
}  // namespace game
