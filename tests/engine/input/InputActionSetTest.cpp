/*
 * Flies the real flight actions on a headless engine and checks what each key, stick and channel
 * does to the four axes. A test sets keyboard or device state, steps the engine so that the input
 * module evaluates the enabled set, and then reads the actions by name. Time matters for keys,
 * which ramp, so those tests step for a set number of seconds, while sticks and channels need a
 * single frame. Two further tests cover the text side: references that find a set or action by
 * path, and a set read from JSON and written back.
 */
#include "engine/input/InputActionSet.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/input/InputActionRef.h"
#include "engine/input/InputActionSetRef.h"
#include "engine/input/InputSystem.h"
#include "engine/runtime/Engine.h"
#include "tests/engine/input/InputTestSupport.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

constexpr const char* kFlightActions = "Input/FlightActions";
// The order is part of the checks: the asset has to list its actions in the same order, and tests
// index the values by it, 0 for throttle up to 3 for roll.
constexpr std::array<const char*, 4> kAxes = {"Throttle", "Yaw", "Pitch", "Roll"};
using AxisValues = std::array<float, 4>;  // in the order of kAxes

EngineOptions RealAssetsOptions(const std::filesystem::path& dataDir) {
    EngineOptions options;
    options.headless = true;
    options.dataDir = dataDir;
    options.assetsDir = SORTIE_REAL_ASSETS;
    options.echoLog = false;
    return options;
}

// The game's flight actions on a headless engine with the real assets, enabled, and
// evaluated by the input module in every frame.
class FlightActionsTest : public testing::InputTest {
protected:
    // A failed load leaves _set null instead of failing here, because gtest's ASSERT macros cannot
    // be used in a constructor. Each test of this fixture therefore starts by asserting that _set
    // is there.
    FlightActionsTest() {
        _set = _engine.GetResources().Load<InputActionSet>(kFlightActions);
        if (_set != nullptr) {
            _set->Enable();
        }
    }

    void Frame() { _engine.Step(1.0f / 60.0f); }
    // Frames of `frame` seconds for `seconds` of game time.
    void Frames(float seconds, float frame = 1.0f / 60.0f) {
        // The 1e-4 absorbs rounding in the running sum. 0.3 s at 60 frames a second is 18 steps; a
        // sum that ends a hair below 0.3 would otherwise add a nineteenth.
        for (float run = 0.0f; run < seconds - 1e-4f; run += frame) {
            _engine.Step(frame);
        }
    }
    // Reads what the last evaluation left and steps nothing, so a frame has to run after an input
    // change. FindAction gives null for an unknown name, so the set must hold all the names in
    // kAxes.
    AxisValues ReadAxes() const {
        AxisValues values{};
        for (std::size_t i = 0; i < kAxes.size(); ++i) {
            values[i] = _set->FindAction(kAxes[i])->ReadValue();
        }
        return values;
    }

    // Has to stay declared before _engine: members are built in this order, and the engine's
    // options take this path. It also means that the directory outlives the engine on the way out.
    testing::TempDir _dataDir;
    Engine _engine{RealAssetsOptions(_dataDir.Path())};
    InputActionSet* _set = nullptr;
};

TEST_F(FlightActionsTest, TheAssetHoldsTheFourAxesWithKeysStickAndChannelEach) {
    ASSERT_NE(_set, nullptr) << "Input/FlightActions loads as an input-action set";
    ASSERT_EQ(_set->Actions().size(), kAxes.size());
    for (std::size_t i = 0; i < kAxes.size(); ++i) {
        const InputAction& action = *_set->Actions()[i];
        EXPECT_EQ(action.Name(), kAxes[i]);
        // Fatal, unlike the checks around it, because the next lines index three bindings and
        // would read past the end of a shorter list.
        ASSERT_EQ(action.Bindings().size(), 3u) << action.Name();
        EXPECT_EQ(action.Bindings()[0].source, InputSource::Keyboard) << action.Name();
        EXPECT_EQ(action.Bindings()[1].source, InputSource::GameController) << action.Name();
        EXPECT_EQ(action.Bindings()[2].source, InputSource::Joystick) << action.Name();
    }
    EXPECT_TRUE(_set->IsEnabled());
    EXPECT_EQ(_set->FindAction("Boost"), nullptr);
}

TEST_F(FlightActionsTest, KeyboardFliesEveryAxis) {
    ASSERT_NE(_set, nullptr);
    struct Case {
        Key key;
        AxisValues expected;
    };
    const Case cases[] = {
        // Yaw keys turn at half a stick: a full stick spins the drone faster than a tap can aim.
        {Key::W, {1, 0, 0, 0}},     {Key::S, {-1, 0, 0, 0}},    {Key::D, {0, 0.5f, 0, 0}},
        {Key::A, {0, -0.5f, 0, 0}}, {Key::Up, {0, 0, 1, 0}},    {Key::Down, {0, 0, -1, 0}},
        {Key::Right, {0, 0, 0, 1}}, {Key::Left, {0, 0, 0, -1}}, {Key::Space, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // Reset lets go of the keys, but the ramps still need time to run back. From full
        // deflection that takes 0.15 s, so the 0.3 s that follow are ample, and no row inherits a
        // value from the one before.
        Keyboard::Reset();
        Frames(0.3f);  // every ramp back at the centre
        Keyboard::SetKey(c.key, true);
        // Longer than the 0.15 s ramp, so the axis has arrived. The comparison below is exact,
        // which holds only because a ramp stops on its end value and does not merely come near it.
        Frames(0.2f);
        EXPECT_EQ(ReadAxes(), c.expected) << EnumToString(c.key) << " held past its ramp";
    }
}

TEST_F(FlightActionsTest, KeysRampWhileControllerAndTransmitterFollowAtOnce) {
    ASSERT_NE(_set, nullptr);
    for (const auto& action : _set->Actions()) {
        for (const InputBinding& binding : action->Bindings()) {
            if (binding.source == InputSource::Keyboard) {
                EXPECT_NEAR(binding.rampTime, 0.15f, 1e-6f) << action->Name() << ": keys ramp";
            } else {
                EXPECT_EQ(binding.rampTime, 0.0f) << action->Name() << ": analog axes do not";
            }
        }
    }
    // On the physics steps of the game clock: the same ramp whatever the frame rate.
    struct Mark {
        float at;  // seconds since W went down
        float throttle;
    };
    // The ramp takes 0.15 s, so 0.06 s gives 0.4 and 0.1 s gives 2/3. The first mark falls between
    // frames: 2, 4 or 8 frames all end near 0.0667 s, where a ramp driven by frame time would
    // already read 0.44. Expecting 0.4 pins it to the physics steps.
    const Mark marks[] = {{0.06f, 0.4f}, {0.1f, 2.0f / 3.0f}, {0.2f, 1.0f}, {0.5f, 1.0f}};
    for (const float frame : {1.0f / 30.0f, 1.0f / 60.0f, 1.0f / 120.0f}) {
        Keyboard::Reset();
        Frames(0.3f, frame);
        Keyboard::SetKey(Key::W, true);
        // Runs on from mark to mark, as the marks count from the moment W went down; they must be
        // listed in rising order.
        float held = 0.0f;
        for (const Mark& mark : marks) {
            for (; held < mark.at - 1e-4f; held += frame) {
                _engine.Step(frame);
            }
            EXPECT_NEAR(ReadAxes()[0], mark.throttle, 1e-4f)
                << "W held " << mark.at << " s in frames of " << frame << " s";
        }
    }
    // W is still held from the last round, but it moves the throttle alone, so the roll value read
    // below comes from the stick.
    PlugGamepad();
    InputDevices::SetAxis(kGamepad, static_cast<int>(GamepadAxis::RightStickX), 0.55f);
    Frame();
    EXPECT_NEAR(ReadAxes()[3], 0.5f, 1e-6f) << "a controller stick in one frame";
}

TEST_F(FlightActionsTest, GamepadSticksFollowMode2) {
    ASSERT_NE(_set, nullptr);
    struct Case {
        GamepadAxis axis;
        float raw;  // as the controller reports it: stick up is negative y
        AxisValues expected;
    };
    // Half deflection is written as 0.55 because the expected values fit a dead band of 0.1: (0.55
    // - 0.1) / 0.9 = 0.5. Both y axes change sign on the way, so a raw -0.55 on the right stick
    // gives pitch +0.5.
    const Case cases[] = {
        {GamepadAxis::LeftStickY, -1.0f, {1, 0, 0, 0}},  // left stick up: climb
        {GamepadAxis::LeftStickY, 0.55f, {-0.5f, 0, 0, 0}},
        {GamepadAxis::LeftStickX, 1.0f, {0, 1, 0, 0}},        // left stick right: yaw right
        {GamepadAxis::RightStickY, -0.55f, {0, 0, 0.5f, 0}},  // right stick up: nose down
        {GamepadAxis::RightStickX, -1.0f, {0, 0, 0, -1}},     // right stick left: roll left
        {GamepadAxis::RightStickX, 0.08f, {0, 0, 0, 0}},      // inside the dead band
        {GamepadAxis::LeftTrigger, 1.0f, {0, 0, 0, 0}},       // not bound
    };
    for (const Case& c : cases) {
        PlugGamepad();  // fresh, every axis centred
        InputDevices::SetAxis(kGamepad, static_cast<int>(c.axis), c.raw);
        Frame();
        const AxisValues axes = ReadAxes();
        // All four axes are compared, so a stick that leaks into a second action fails too. The
        // tolerance is for the dead band's division, which need not come out exact.
        for (std::size_t i = 0; i < axes.size(); ++i) {
            EXPECT_NEAR(axes[i], c.expected[i], 1e-6f)
                << kAxes[i] << " from " << EnumToString(c.axis) << " at " << c.raw;
        }
    }
}

TEST_F(FlightActionsTest, TransmitterChannelsMapToTheAxes) {
    ASSERT_NE(_set, nullptr);
    PlugTransmitter();
    // Aileron, elevator, throttle, rudder on the first four channels.
    InputDevices::SetAxis(kTransmitter, 0, 0.51f);
    InputDevices::SetAxis(kTransmitter, 1, -1.0f);
    InputDevices::SetAxis(kTransmitter, 2, 0.01f);  // inside its dead band
    InputDevices::SetAxis(kTransmitter, 3, -0.265f);
    InputDevices::SetAxis(kTransmitter, 4, 1.0f);  // a switch channel: not bound
    Frame();
    // Channels and kAxes are ordered differently: channel 0 ends up at index 3, 1 at 2, 2 at 0 and
    // 3 at 1. The expected values fit a dead band of 0.02: (0.51 - 0.02) / 0.98 = 0.5 and (0.265 -
    // 0.02) / 0.98 = 0.25.
    const AxisValues axes = ReadAxes();
    EXPECT_NEAR(axes[0], 0.0f, 1e-6f) << "throttle";
    EXPECT_NEAR(axes[1], -0.25f, 1e-6f) << "yaw";
    EXPECT_NEAR(axes[2], -1.0f, 1e-6f) << "pitch";
    EXPECT_NEAR(axes[3], 0.5f, 1e-6f) << "roll";
}

// Keeps the value that game code sees during Update, which a read after the frame could not tell
// apart from one evaluated too late. The action must be set before the first frame, as Update uses
// the pointer unchecked.
class ValueProbe final : public Behaviour {
public:
    void Update() override { seen = action->ReadValue(); }
    InputAction* action = nullptr;
    float seen = 0.0f;
};

TEST_F(FlightActionsTest, ActionsAreReadBeforeTheFramesGameCode) {
    ASSERT_NE(_set, nullptr);
    auto& probe = GameObject::Create("Probe").AddComponent<ValueProbe>();
    probe.action = _set->FindAction("Pitch");
    testing::PhaseRecorder recorder(*probe.action);
    PlugGamepad();
    // A frame with the stick at rest, so that the two records counted below come from the push
    // alone.
    Frame();
    // As the platform would, at the start of the next frame: right stick half up.
    InputDevices::SetAxis(kGamepad, static_cast<int>(GamepadAxis::RightStickY), -0.55f);
    Frame();
    EXPECT_FLOAT_EQ(probe.seen, 0.5f) << "the stick is seen by Update of the same frame";
    EXPECT_EQ(recorder.Take().size(), 2u) << "started and performed, once";
    Frames(0.1f);
    EXPECT_TRUE(recorder.Take().empty()) << "a held stick changes nothing, frames or steps";

    // Canceled is expected straight from Disable(): no frame runs before the recorder is emptied.
    _set->Disable();
    EXPECT_FALSE(_set->IsEnabled());
    EXPECT_EQ(recorder.Take(),
              (std::vector<testing::PhaseRecord>{{InputActionPhase::Canceled, 0}}));
    Frame();
    EXPECT_FLOAT_EQ(probe.seen, 0.0f) << "a disabled set reads nothing";

    // With the stick centred, the held key is the only input left that could move the action. It
    // is held for twice the ramp time while the set is disabled.
    InputDevices::SetAxis(kGamepad, static_cast<int>(GamepadAxis::RightStickY), 0.0f);
    Keyboard::SetKey(Key::Up, true);
    Frames(0.3f);
    EXPECT_FLOAT_EQ(probe.seen, 0.0f) << "nor a held key";
    _set->Enable();
    // Three frames, 0.05 s, take the 0.15 s ramp about a third of the way. Had it gone on counting
    // while disabled, the key would read 1 at once.
    Frames(0.04f);
    EXPECT_GT(probe.seen, 0.0f) << "enabled again with the key still held";
    EXPECT_LT(probe.seen, 0.5f) << "its ramp starts over";
}

// Stands in for a settings record of the game: Reflect gives the JSON key of each reference, for
// reading and writing alike.
struct InputSettingsRecord {
    InputActionSetRef actions;
    InputActionRef throttle;
    InputActionRef pitch;

    template <class V>
    void Reflect(V& v) {
        v("actions", actions);
        v("throttle", throttle);
        v("pitch", pitch);
    }
};

TEST_F(FlightActionsTest, SettingsReferToTheSetAndItsActionsByPath) {
    ASSERT_NE(_set, nullptr);
    InputSettingsRecord settings;
    // The pitch path names an action that the asset does not have, yet the parse has to succeed,
    // as a path is looked up only when Get() is called.
    ASSERT_TRUE(FromJsonText(R"({"actions": "Input/FlightActions",
                                 "throttle": "Input/FlightActions/Throttle",
                                 "pitch": "Input/FlightActions/Boost"})",
                             settings));
    EXPECT_EQ(settings.actions.Get(), _set);
    EXPECT_EQ(settings.throttle.Get(), _set->FindAction("Throttle"));

    // Capturing starts after the parse, so the one error counted below must come from Get(). The
    // second call on the same reference checks that the failure is remembered and not logged
    // again.
    testing::ConsoleCapture console;
    EXPECT_EQ(settings.pitch.Get(), nullptr);
    EXPECT_EQ(settings.pitch.Get(), nullptr);
    EXPECT_EQ(console.Count(LogKind::Error), 1) << "a missing action is reported once";
    EXPECT_TRUE(console.Contains("Input action 'Input/FlightActions/Boost' not found"));
    EXPECT_EQ(InputActionSetRef("Input/Nothing").Get(), nullptr);
    EXPECT_TRUE(console.Contains("Input action set 'Input/Nothing' not found"));
    EXPECT_EQ(InputActionRef().Get(), nullptr);
    EXPECT_FALSE(InputActionRef().IsSet());

    // Written after the references were resolved: the JSON still has to carry the paths, not what
    // they led to.
    const nlohmann::json written = ToJson(settings);
    EXPECT_EQ(written["actions"], "Input/FlightActions");
    EXPECT_EQ(written["throttle"], "Input/FlightActions/Throttle");
}

TEST(InputActionSet, ReadsFromJsonAndWritesBackTheSameBindings) {
    const char* text = R"({"actions": [
        {"name": "Roll", "bindings": [
            {"source": "Keyboard", "positive": "E", "negative": "Q"},
            {"source": "Joystick", "axis": 5, "invert": true, "deadBand": 0.25}]},
        {"name": "Zoom", "bindings": [
            {"source": "GameController", "stick": "RightTrigger"}]}]})";
    InputActionSet set;
    std::string error;
    ASSERT_TRUE(FromJsonText(text, set, &error)) << error;
    ASSERT_EQ(set.Actions().size(), 2u);
    const InputAction* roll = set.FindAction("Roll");
    ASSERT_NE(roll, nullptr);
    ASSERT_EQ(roll->Bindings().size(), 2u);
    EXPECT_EQ(roll->Bindings()[0].positive, Key::E);
    EXPECT_EQ(roll->Bindings()[0].negative, Key::Q);
    EXPECT_EQ(roll->Bindings()[1].axis, 5);
    EXPECT_TRUE(roll->Bindings()[1].invert);
    EXPECT_FLOAT_EQ(roll->Bindings()[1].deadBand, 0.25f);
    EXPECT_EQ(set.FindAction("Zoom")->Bindings()[0].stick, GamepadAxis::RightTrigger);

    InputActionSet copy;
    ASSERT_TRUE(FromJsonText(ToJsonText(set), copy, &error)) << error;
    ASSERT_EQ(copy.Actions().size(), 2u);
    // Comparing the two texts alone would miss a field that reading ignores, since it would be
    // absent from both. The field checks on the first set above cover that.
    EXPECT_EQ(ToJson(copy), ToJson(set)) << "written and read again, nothing is lost";
    EXPECT_FALSE(copy.IsEnabled()) << "a set starts disabled";
    // Also shows that reading a set lists none of its actions for evaluation, and that sets
    // enabled by earlier tests have left the list.
    EXPECT_EQ(InputSystem::EnabledCount(), 0u);
}

}  // namespace
}  // namespace engine
