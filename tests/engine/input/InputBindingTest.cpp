/*
 * Checks one binding at a time, without actions or the input system. Small builders make the
 * bindings, a test sets keys or device axes, and the binding is asked for its value in one of two
 * ways. Read gives the state of the control at that moment and changes nothing, while Advance
 * takes the elapsed time and moves a ramp whose position is kept in the binding. Tests of a ramp
 * therefore hold on to one binding across their steps, and the others can build a new one for each
 * read.
 */
#include "engine/input/InputBinding.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "tests/engine/input/InputTestSupport.h"

namespace engine {
namespace {

using testing::InputTest;

// Leaves the scale and the ramp at their defaults, which give full deflection at once.
InputBinding Keys(Key positive, Key negative, bool invert = false) {
    InputBinding binding;
    binding.source = InputSource::Keyboard;
    binding.positive = positive;
    binding.negative = negative;
    binding.invert = invert;
    return binding;
}

// The scale is stored as given, even out of range; it is limited to 0 to 1 when the binding is
// read.
InputBinding ScaledKeys(Key positive, Key negative, float keyScale, bool invert = false) {
    InputBinding binding = Keys(positive, negative, invert);
    binding.keyScale = keyScale;
    return binding;
}

// The ramp time is in seconds for the way from the centre to full deflection, so a full reversal
// takes twice as long.
InputBinding RampedKeys(Key positive, Key negative, float rampTime) {
    InputBinding binding = Keys(positive, negative);
    binding.rampTime = rampTime;
    return binding;
}

// The dead band is a share of the travel on each side of the centre. What remains is stretched
// back to the full range.
InputBinding JoystickAxis(int axis, bool invert = false, float deadBand = 0.0f) {
    InputBinding binding;
    binding.source = InputSource::Joystick;
    binding.axis = axis;
    binding.invert = invert;
    binding.deadBand = deadBand;
    return binding;
}

InputBinding Stick(GamepadAxis stick, bool invert = false, float deadBand = 0.0f) {
    InputBinding binding;
    binding.source = InputSource::GameController;
    binding.stick = stick;
    binding.invert = invert;
    binding.deadBand = deadBand;
    return binding;
}

using InputBindingTest = InputTest;

TEST_F(InputBindingTest, KeyPairsReadAsOneAxis) {
    struct Case {
        std::initializer_list<Key> held;
        InputBinding binding;
        float expected;
        const char* what;
    };
    // The held keys are summed as +1 and -1, so a pair held together gives 0. A scale of 3 is cut
    // to 1 and one of -1 to 0, so a scale cannot turn an axis round; only the invert flag does
    // that.
    const Case cases[] = {
        {{}, Keys(Key::W, Key::S), 0.0f, "nothing held"},
        {{Key::W}, Keys(Key::W, Key::S), 1.0f, "positive key"},
        {{Key::S}, Keys(Key::W, Key::S), -1.0f, "negative key"},
        {{Key::W, Key::S}, Keys(Key::W, Key::S), 0.0f, "both keys cancel out"},
        {{Key::A}, Keys(Key::W, Key::S), 0.0f, "a key of no binding"},
        {{Key::W}, Keys(Key::W, Key::S, true), -1.0f, "inverted pair"},
        {{Key::Up}, Keys(Key::Up, Key::None), 1.0f, "a single key is a button"},
        {{Key::Down}, Keys(Key::Up, Key::None), 0.0f, "no negative key bound"},
        {{Key::D}, ScaledKeys(Key::D, Key::A, 0.5f), 0.5f, "a scaled key is a part deflection"},
        {{Key::D}, ScaledKeys(Key::D, Key::A, 0.5f, true), -0.5f, "scaled and inverted"},
        {{Key::D}, ScaledKeys(Key::D, Key::A, 3.0f), 1.0f, "a scale never goes past full"},
        {{Key::D}, ScaledKeys(Key::D, Key::A, -1.0f), 0.0f, "nor below nothing"},
    };
    for (const Case& c : cases) {
        // Keyboard state is shared, so the keys of the row before must be let go first.
        Keyboard::Reset();
        for (Key key : c.held) {
            Keyboard::SetKey(key, true);
        }
        EXPECT_FLOAT_EQ(c.binding.Read(), c.expected) << c.what;
    }
}

TEST_F(InputBindingTest, JoystickAxesHonourInversionAndDeadBand) {
    struct Case {
        float raw;
        bool invert;
        float deadBand;
        float expected;
        const char* what;
    };
    // Outside the band the value is (|raw| - band) / (1 - band) with the sign put back: 0.55 with
    // a band of 0.1 gives 0.45 / 0.9 = 0.5. A band of 1 would make that divisor 0 and has to read
    // 0. A band of -0.5 counts as none; put into the formula, it would turn 0.4 into 0.6.
    const Case cases[] = {
        {0.3f, false, 0.0f, 0.3f, "no band: the raw value"},
        {0.05f, false, 0.1f, 0.0f, "inside the band"},
        {-0.1f, false, 0.1f, 0.0f, "on the band's edge"},
        {0.11f, false, 0.1f, 0.01f / 0.9f, "just outside: small, no jump"},
        {0.55f, false, 0.1f, 0.5f, "half way through the rest of the travel"},
        {-0.55f, false, 0.1f, -0.5f, "the same below the centre"},
        {1.0f, false, 0.1f, 1.0f, "full deflection still reaches 1"},
        {-1.0f, false, 0.1f, -1.0f, "and -1"},
        {0.55f, true, 0.1f, -0.5f, "inverted"},
        {-1.0f, true, 0.2f, 1.0f, "inverted full deflection"},
        {0.9f, false, 1.0f, 0.0f, "a band over the whole travel reads nothing"},
        {0.4f, false, -0.5f, 0.4f, "a negative band is no band"},
    };
    PlugTransmitter();
    for (const Case& c : cases) {
        InputDevices::SetAxis(kTransmitter, 2, c.raw);
        EXPECT_NEAR(JoystickAxis(2, c.invert, c.deadBand).Read(), c.expected, 1e-6f) << c.what;
    }
}

TEST_F(InputBindingTest, DeviceBindingsReadOnlyTheirKindAndTheirAxis) {
    PlugGamepad();
    PlugTransmitter();
    // Axis 1 exists on both devices but moves only on the gamepad, so a joystick binding that
    // looked at the wrong kind of device would read 0.7 below.
    InputDevices::SetAxis(kGamepad, 1, 0.7f);

    EXPECT_FLOAT_EQ(Stick(GamepadAxis::LeftStickY).Read(), 0.7f);
    EXPECT_FLOAT_EQ(Stick(GamepadAxis::LeftStickY, true).Read(), -0.7f) << "up is positive";
    EXPECT_FLOAT_EQ(Stick(GamepadAxis::RightStickY).Read(), 0.0f);
    EXPECT_FLOAT_EQ(JoystickAxis(1).Read(), 0.0f) << "a gamepad's axis is no joystick axis";

    InputDevices::SetAxis(kTransmitter, 3, -0.6f);
    EXPECT_FLOAT_EQ(JoystickAxis(3).Read(), -0.6f);
    EXPECT_FLOAT_EQ(Stick(GamepadAxis::RightStickY).Read(), 0.0f)
        << "a joystick's axis 3 is no controller stick";
    EXPECT_FLOAT_EQ(JoystickAxis(8).Read(), 0.0f) << "past the transmitter's axes";
    // An index below the range has to read 0 as well, instead of reaching in front of the axes.
    EXPECT_FLOAT_EQ(JoystickAxis(-1).Read(), 0.0f);

    InputDevices::Remove(kTransmitter);
    EXPECT_FLOAT_EQ(JoystickAxis(3).Read(), 0.0f) << "an unplugged device reads nothing";
    EXPECT_FLOAT_EQ(Stick(GamepadAxis::LeftStickY).Read(), 0.7f)
        << "the gamepad, still held, drives again";
}

TEST_F(InputBindingTest, OfSeveralDevicesTheOneMovedLastDrives) {
    // Two devices of the same kind need ids of their own to be plugged in side by side.
    PlugTransmitter(10);
    PlugTransmitter(11);
    struct Case {
        float first;
        float second;
        float expected;
        const char* what;
    };
    // Each row sets the first device, then the second; only a move past the threshold counts.
    const Case cases[] = {
        {0.2f, 0.0f, 0.2f, "the first moved, the second rests"},
        {0.2f, -0.5f, -0.5f, "the second moved last"},
        {-0.9f, -0.5f, -0.9f, "the first moved again: it drives, further or not"},
        {-0.9f, 0.0f, 0.0f, "the second moved back to the centre: it drives with 0"},
        {-0.9f, 0.05f, 0.05f, "jitter on the driving device is still read"},
        {-0.95f, 0.05f, 0.05f, "jitter on the other one takes nothing over"},
        {0.4f, 0.05f, 0.4f, "a real push on the first takes over"},
    };
    // Devices keep their axes, and the driving one is remembered, from row to row. Setting an axis
    // to the value it already has is no move: in the fourth row the first device stays at -0.9,
    // the second goes from -0.5 to 0 and drives. A change of 0.05 on the other device is below the
    // threshold, one of 0.2 is above it.
    for (const Case& c : cases) {
        InputDevices::SetAxis(10, 0, c.first);
        InputDevices::SetAxis(11, 0, c.second);
        EXPECT_FLOAT_EQ(JoystickAxis(0).Read(), c.expected) << c.what;
    }
    PlugTransmitter(12);
    EXPECT_FLOAT_EQ(JoystickAxis(0).Read(), 0.0f) << "a device just plugged in drives";
    // The first device made the last real move, in the final row, so it takes over again with 0.4
    // and not the second with its 0.05.
    InputDevices::Remove(12);
    EXPECT_FLOAT_EQ(JoystickAxis(0).Read(), 0.4f) << "pulled out, the last moved before drives";
}

TEST_F(InputBindingTest, RampedKeysTravelAtASteadyRateAndLandExactly) {
    // One binding serves all the steps, because each starts from where the ramp stood before. At
    // 0.2 s for the full way it travels 5 per second: 0.05 s gives 0.25, and from -0.5 another
    // 0.15 s of W gives 0.25.
    InputBinding binding = RampedKeys(Key::W, Key::S, 0.2f);
    struct Step {
        std::initializer_list<Key> held;
        float elapsed;
        float expected;
        const char* what;
    };
    const Step steps[] = {
        {{}, 0.1f, 0.0f, "at rest"},
        {{Key::W}, 0.0f, 0.0f, "no time yet, no travel"},
        {{Key::W}, 0.05f, 0.25f, "a quarter of the ramp"},
        {{Key::W}, 0.1f, 0.75f, "three quarters"},
        {{Key::W}, 0.1f, 1.0f, "stops at full deflection"},
        {{Key::W}, 1.0f, 1.0f, "and stays there"},
        {{}, 0.1f, 0.5f, "released: back towards the centre at the same rate"},
        {{}, 0.15f, 0.0f, "lands on exactly 0, not past it"},
        {{Key::S}, 0.1f, -0.5f, "the other key"},
        {{Key::W}, 0.15f, 0.25f, "reversed: through the centre without a jump"},
        {{Key::W, Key::S}, 0.02f, 0.15f, "both keys: towards the centre"},
        {{}, -1.0f, 0.15f, "time going back moves nothing"},
    };
    for (const Step& step : steps) {
        // Lets go of the keys only; the ramp's position lives in the binding and is not touched.
        Keyboard::Reset();
        for (Key key : step.held) {
            Keyboard::SetKey(key, true);
        }
        EXPECT_NEAR(binding.Advance(step.elapsed), step.expected, 1e-6f) << step.what;
    }
    Keyboard::Reset();
    // From 0.15 there is far less to go than 0.2 s would cover, so the ramp has to stop at the
    // centre. The check is exact, where the steps above allow a tolerance.
    EXPECT_EQ(binding.Advance(0.2f), 0.0f) << "an exact zero, as the idle checks want";
}

TEST_F(InputBindingTest, WithoutARampEveryControlIsFollowedAtOnce) {
    InputBinding keys = Keys(Key::Up, Key::Down);
    InputBinding stick = Stick(GamepadAxis::RightStickX);
    PlugGamepad();
    Keyboard::SetKey(Key::Up, true);
    InputDevices::SetAxis(kGamepad, static_cast<int>(GamepadAxis::RightStickX), -0.6f);
    // No time has passed, yet the key reads full: without a ramp the elapsed time plays no part,
    // and a ramp time of 0 must not be divided by.
    EXPECT_FLOAT_EQ(keys.Advance(0.0f), 1.0f) << "an unramped key";
    EXPECT_FLOAT_EQ(stick.Advance(1.0f / 60.0f), -0.6f) << "an analog stick";
    Keyboard::SetKey(Key::Up, false);
    EXPECT_FLOAT_EQ(keys.Advance(1.0f / 60.0f), 0.0f);
}

TEST_F(InputBindingTest, TheRampGivesTheSameValuesWhateverTheStepLength) {
    // Hold for 0.1 s, hold on to 0.3 s, let go for 0.1 s, then 0.2 s, in steps of three lengths.
    struct Mark {
        float at;
        bool held;
        float expected;
    };
    // With a ramp of 0.15 s, 0.1 s gives 2/3 on the way up and leaves 1/3 on the way down. The
    // marks are whole multiples of the longest frame, 3, 9, 12 and 18 of them, so each frame
    // length ends exactly on a mark.
    const Mark marks[] = {{0.1f, true, 2.0f / 3.0f},
                          {0.3f, true, 1.0f},
                          {0.4f, false, 1.0f / 3.0f},
                          {0.6f, false, 0.0f}};
    for (const float frame : {1.0f / 30.0f, 1.0f / 60.0f, 1.0f / 120.0f}) {
        // A new binding for each frame length, so that every run starts at the centre.
        InputBinding binding = RampedKeys(Key::Right, Key::Left, 0.15f);
        // Counts frames from the start of the run and multiplies, so that rounding does not build
        // up as it would in a running sum of seconds.
        int frames = 0;
        for (const Mark& mark : marks) {
            Keyboard::SetKey(Key::Right, mark.held);
            // Filled only by the loop below, so each mark has to lie at least one frame after the
            // mark before it; otherwise 0 would be compared.
            float value = 0.0f;
            for (; static_cast<float>(frames) * frame < mark.at - 1e-4f; ++frames) {
                value = binding.Advance(frame);
            }
            EXPECT_NEAR(value, mark.expected, 1e-4f)
                << "at " << mark.at << " s in frames of " << frame << " s";
        }
    }
}

}  // namespace
}  // namespace engine
