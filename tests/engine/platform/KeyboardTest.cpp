/*
 * Checks the input state kept for the keyboard and for plugged-in controllers. Keyboard separates
 * the lasting state of a key from its press and release, which count until EndFrame, so the tests
 * call EndFrame wherever a new frame starts. InputDevices keeps a list of devices by id and limits
 * what is written to them. Both hold their state in static storage, so each test starts from a
 * cleared state and leaves one behind.
 */
#include "engine/platform/Keyboard.h"

#include <gtest/gtest.h>

#include "engine/platform/InputDevices.h"

namespace engine {
namespace {

class KeyboardTest : public ::testing::Test {
protected:
    // Keys left down or pressed by another test would otherwise show up here, as the state is
    // shared by the whole process.
    KeyboardTest() { Keyboard::Reset(); }
    ~KeyboardTest() override { Keyboard::Reset(); }
};

TEST_F(KeyboardTest, PressesAndReleasesLastOneFrameWhileHoldingLasts) {
    Keyboard::EndFrame();
    Keyboard::SetKey(Key::W, true);
    EXPECT_TRUE(Keyboard::IsDown(Key::W));
    EXPECT_TRUE(Keyboard::WasPressed(Key::W));
    EXPECT_FALSE(Keyboard::WasPressed(Key::S));

    Keyboard::EndFrame();
    Keyboard::SetKey(Key::W, true);  // key repeat
    EXPECT_TRUE(Keyboard::IsDown(Key::W));
    EXPECT_FALSE(Keyboard::WasPressed(Key::W)) << "a held key is not pressed again";

    Keyboard::EndFrame();
    Keyboard::SetKey(Key::W, false);
    EXPECT_FALSE(Keyboard::IsDown(Key::W));
    EXPECT_TRUE(Keyboard::WasReleased(Key::W));

    Keyboard::EndFrame();
    // The press and the release are recorded apart from the held state, so the release in the same
    // frame does not erase the press.
    Keyboard::SetKey(Key::Space, true);
    Keyboard::SetKey(Key::Space, false);
    EXPECT_TRUE(Keyboard::WasPressed(Key::Space)) << "a tap inside one frame is still seen";
    EXPECT_TRUE(Keyboard::WasReleased(Key::Space));
    EXPECT_FALSE(Keyboard::IsDown(Key::Space));
}

TEST_F(KeyboardTest, FocusLossReleasesEveryHeldKey) {
    Keyboard::SetKey(Key::Up, true);
    Keyboard::SetKey(Key::LeftShift, true);
    // Ends the frame of the presses, so both keys are merely held when focus is lost.
    Keyboard::EndFrame();
    Keyboard::ReleaseAll();
    EXPECT_FALSE(Keyboard::IsDown(Key::Up));
    EXPECT_FALSE(Keyboard::IsDown(Key::LeftShift));
    EXPECT_TRUE(Keyboard::WasReleased(Key::Up));
    EXPECT_FALSE(Keyboard::WasReleased(Key::Down)) << "only held keys are released";
}

TEST_F(KeyboardTest, KeysOutsideTheTableAreNeverDown) {
    // Neither value stands for a real key, so setting it must change nothing.
    Keyboard::SetKey(Key::None, true);
    Keyboard::SetKey(Key::Count, true);
    EXPECT_FALSE(Keyboard::IsDown(Key::None));
    EXPECT_FALSE(Keyboard::IsDown(Key::Count));
    EXPECT_EQ(EnumFromString<Key>("Escape"), Key::Escape) << "keys have names for bindings";
    EXPECT_EQ(EnumToString(Key::RightControl), "RightControl");
}

TEST(InputDevices, KeepPluggedDevicesWithClampedAxes) {
    InputDevices::Clear();
    InputDevices::Add(7, InputDeviceKind::Joystick, "RC transmitter", 6, 4);
    // Asks for more axes and buttons than a device can hold, so both counts must be cut.
    InputDevices::Add(9, InputDeviceKind::GameController, "Pad", 40, 99);
    ASSERT_EQ(InputDevices::All().size(), 2u);
    const InputDevice* pad = InputDevices::Find(9);
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->axisCount, InputDevice::kMaxAxes) << "capped to what a device keeps";
    EXPECT_EQ(pad->buttonCount, InputDevice::kMaxButtons);

    InputDevices::SetAxis(7, 2, 0.25f);
    // Axis values are limited to the range -1 to 1, so -7 is kept as -1.
    InputDevices::SetAxis(7, 3, -7.0f);
    // Six axes have the indices 0 to 5. The slot for index 6 exists in the array and can be read
    // below, but a write to it is refused because of the device's own count.
    InputDevices::SetAxis(7, 6, 1.0f);  // past its axes: ignored
    InputDevices::SetButton(7, 1, true);
    InputDevices::SetButton(7, 4, true);  // past its buttons: ignored
    InputDevices::SetAxis(42, 0, 1.0f);   // not plugged in: ignored
    const InputDevice* rc = InputDevices::Find(7);
    EXPECT_FLOAT_EQ(rc->axes[2], 0.25f);
    EXPECT_FLOAT_EQ(rc->axes[3], -1.0f);
    EXPECT_FLOAT_EQ(rc->axes[6], 0.0f);
    EXPECT_TRUE(rc->buttons.test(1));
    EXPECT_FALSE(rc->buttons.test(4));

    InputDevices::Add(7, InputDeviceKind::Joystick, "RC transmitter", 6, 4);
    EXPECT_EQ(InputDevices::All().size(), 2u) << "a re-reported device is not listed twice";
    // The device is looked up again instead of through the earlier pointer, so the test does not
    // depend on that pointer surviving Add.
    EXPECT_FLOAT_EQ(InputDevices::Find(7)->axes[2], 0.0f) << "and starts fresh";
    InputDevices::Remove(7);
    EXPECT_EQ(InputDevices::Find(7), nullptr);
    EXPECT_EQ(InputDevices::All().size(), 1u);
    InputDevices::Clear();
}

}  // namespace
}  // namespace engine
