/*
 * Tests how one binding turns raw device state into a value from -1 to 1. Small helpers build a
 * binding for each kind of source, and Read is called on it directly, with no action or evaluation
 * step between, so a device change shows at the very next call. The cases cover key pairs,
 * inversion and dead bands, the separation of device kinds, and the choice between several devices
 * of one kind.
 */
#include "engine/input/InputBinding.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "tests/engine/input/InputTestSupport.h"

namespace engine {
namespace {

using testing::InputTest;

InputBinding Keys(Key positive, Key negative, bool invert = false) {
    InputBinding binding;
    binding.source = InputSource::Keyboard;
    binding.positive = positive;
    binding.negative = negative;
    binding.invert = invert;
    return binding;
}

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
        // An initializer_list does not own its keys. The braces in the table below tie each key
        // array to the life of the table itself, so a Case must not be copied out to somewhere
        // that outlives it.
        std::initializer_list<Key> held;
        InputBinding binding;
        float expected;
        const char* what;
    };
    const Case cases[] = {
        {{}, Keys(Key::W, Key::S), 0.0f, "nothing held"},
        {{Key::W}, Keys(Key::W, Key::S), 1.0f, "positive key"},
        {{Key::S}, Keys(Key::W, Key::S), -1.0f, "negative key"},
        {{Key::W, Key::S}, Keys(Key::W, Key::S), 0.0f, "both keys cancel out"},
        {{Key::A}, Keys(Key::W, Key::S), 0.0f, "a key of no binding"},
        {{Key::W}, Keys(Key::W, Key::S, true), -1.0f, "inverted pair"},
        {{Key::Up}, Keys(Key::Up, Key::None), 1.0f, "a single key is a button"},
        {{Key::Down}, Keys(Key::Up, Key::None), 0.0f, "no negative key bound"},
    };
    for (const Case& c : cases) {
        // Clears the keys of the previous row; W left held would turn the negative-key row into
        // the one where both cancel out.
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
    // Outside the band the result is (|raw| - band) / (1 - band) with the sign put back, then
    // flipped if inverted: 0.11 gives 0.01 / 0.9, so the value grows from 0 without a step. The
    // edge itself counts as inside. A band of 1 must read 0 rather than divide by zero, and a
    // negative one must be ignored: put into the formula, -0.5 would turn 0.4 into 0.9 / 1.5 =
    // 0.6.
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
        // The tolerance absorbs float rounding in the rescaling, where 0.45 / 0.9 need not come
        // out as exactly 0.5.
        EXPECT_NEAR(JoystickAxis(2, c.invert, c.deadBand).Read(), c.expected, 1e-6f) << c.what;
    }
}

TEST_F(InputBindingTest, DeviceBindingsReadOnlyTheirKindAndTheirAxis) {
    PlugGamepad();
    PlugTransmitter();
    // The two devices are deflected on different axis numbers, so a binding that read the wrong
    // kind of device would return 0.7 or -0.6 where 0 is expected.
    InputDevices::SetAxis(kGamepad, 1, 0.7f);
    InputDevices::SetAxis(kTransmitter, 3, -0.6f);

    EXPECT_FLOAT_EQ(Stick(GamepadAxis::LeftStickY).Read(), 0.7f);
    EXPECT_FLOAT_EQ(Stick(GamepadAxis::LeftStickY, true).Read(), -0.7f) << "up is positive";
    EXPECT_FLOAT_EQ(Stick(GamepadAxis::RightStickY).Read(), 0.0f);
    EXPECT_FLOAT_EQ(JoystickAxis(1).Read(), 0.0f) << "a gamepad's axis is no joystick axis";
    EXPECT_FLOAT_EQ(JoystickAxis(3).Read(), -0.6f);
    EXPECT_FLOAT_EQ(Stick(GamepadAxis::RightStickY).Read(), 0.0f)
        << "a joystick's axis 3 is no controller stick";
    // The transmitter is plugged in with eight axes, 0 to 7, so 8 is the first number out of
    // range. Such a number, like the -1 below, reads as a centred axis and is no error.
    EXPECT_FLOAT_EQ(JoystickAxis(8).Read(), 0.0f) << "past the transmitter's axes";
    EXPECT_FLOAT_EQ(JoystickAxis(-1).Read(), 0.0f);

    InputDevices::Remove(kTransmitter);
    EXPECT_FLOAT_EQ(JoystickAxis(3).Read(), 0.0f) << "an unplugged device reads nothing";
}

TEST_F(InputBindingTest, SeveralDevicesOfOneKindGiveTheOnePushedFurthest) {
    // Both ids are the same kind of device, and a joystick binding names only an axis, so it has
    // to look at each of them. The order of these two calls decides the tie in the last row.
    PlugTransmitter(10);
    PlugTransmitter(11);
    struct Case {
        float first;
        float second;
        float expected;
    };
    // As between the bindings of one action, magnitude decides and the sign is kept: 0.2 against
    // -0.5 gives -0.5, not the sum -0.3 and not the larger number 0.2.
    const Case cases[] = {
        {0.2f, 0.0f, 0.2f},
        {0.2f, -0.5f, -0.5f},
        {-0.9f, 0.5f, -0.9f},
        {0.4f, -0.4f, 0.4f},  // a tie keeps the device plugged in first
    };
    for (const Case& c : cases) {
        InputDevices::SetAxis(10, 0, c.first);
        InputDevices::SetAxis(11, 0, c.second);
        EXPECT_FLOAT_EQ(JoystickAxis(0).Read(), c.expected) << c.first << " and " << c.second;
    }
}

}  // namespace
}  // namespace engine
