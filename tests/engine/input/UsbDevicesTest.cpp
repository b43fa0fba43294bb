// The whole path of a device plugged in over USB (an RC transmitter, a gamepad): SDL reports it,
// the platform opens it and keeps its axes, the flight actions read them. SDL's virtual joysticks
// stand in for the hardware, so this runs on machines without any device.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "engine/input/InputActionSet.h"
#include "engine/platform/InputDevices.h"
#include "engine/runtime/Engine.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

// SDL's joystick system only (no video), started by the test; the headless engine's platform
// reads SDL's queue as a window's platform does.
class UsbDevicesTest : public ::testing::Test {
protected:
    UsbDevicesTest() {
        InputDevices::Clear();
        _sdl = SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) == 0;
        _set = _engine.GetResources().Load<InputActionSet>("Input/FlightActions");
        if (_set != nullptr) {
            _set->Enable();
        }
    }
    ~UsbDevicesTest() override {
        if (_sdl) {
            SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
        }
        SDL_Quit();
    }

    static EngineOptions Options(const std::filesystem::path& dataDir) {
        EngineOptions options;
        options.headless = true;
        options.dataDir = dataDir;
        options.assetsDir = SORTIE_REAL_ASSETS;
        options.echoLog = false;
        return options;
    }

    // Plugs a transmitter with eight channels; answers its device index.
    static int PlugTransmitter() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
        desc.naxes = 8;
        desc.nbuttons = 4;
        desc.name = "RC transmitter";
        return SDL_JoystickAttachVirtualEx(&desc);
    }

    // One frame: the platform takes in SDL's events, then the actions read the devices.
    void Frame() { _engine.Step(1.0f / 60.0f); }

    float Value(const char* action) const { return _set->FindAction(action)->ReadValue(); }

    testing::TempDir _dataDir;
    Engine _engine{Options(_dataDir.Path())};
    InputActionSet* _set = nullptr;
    bool _sdl = false;
};

Sint16 Raw(float value) {
    return static_cast<Sint16>(value * 32767.0f);
}

TEST_F(UsbDevicesTest, ItsSticksFlyTheDroneUntilItIsPulledOut) {
    ASSERT_TRUE(_sdl) << SDL_GetError();
    ASSERT_NE(_set, nullptr);
    const int index = PlugTransmitter();
    ASSERT_GE(index, 0) << SDL_GetError();
    Frame();
    ASSERT_EQ(InputDevices::All().size(), 1u) << "the transmitter is opened when plugged in";
    const InputDevice& device = InputDevices::All()[0];
    EXPECT_EQ(device.kind, InputDeviceKind::Joystick);
    EXPECT_EQ(device.axisCount, 8);
    EXPECT_EQ(device.guid.size(), 32u) << "the model's identity, to keep its calibration by";
    SDL_Joystick* joystick = SDL_JoystickFromInstanceID(device.id);
    ASSERT_NE(joystick, nullptr);

    struct Case {
        std::array<float, 4> channels;  // aileron, elevator, throttle, rudder
        std::array<float, 4> expected;  // throttle, yaw, pitch, roll
        const char* what;
    };
    const Case cases[] = {
        {{0, 0, 0, 0}, {0, 0, 0, 0}, "sticks centred"},
        {{0.01f, -0.015f, 0.01f, 0.019f}, {0, 0, 0, 0}, "gimbal noise inside the dead band"},
        {{1, -1, 1, -1}, {1, -1, -1, 1}, "every stick at its end"},
        {{0.51f, 0, 0, 0}, {0, 0, 0, 0.5f}, "half roll right past the band"},
        {{0, 0.265f, -0.51f, 0}, {-0.5f, 0, 0.25f, 0}, "elevator and throttle"},
    };
    for (const Case& c : cases) {
        for (int channel = 0; channel < 4; ++channel) {
            SDL_JoystickSetVirtualAxis(joystick, channel, Raw(c.channels[channel]));
        }
        Frame();
        const std::array<float, 4> values = {Value("Throttle"), Value("Yaw"), Value("Pitch"),
                                             Value("Roll")};
        for (std::size_t i = 0; i < values.size(); ++i) {
            EXPECT_NEAR(values[i], c.expected[i], 1e-3f) << c.what << ", axis " << i;
        }
    }

    // Pulled out mid-flight with the sticks deflected: every axis falls back to 0.
    SDL_JoystickSetVirtualAxis(joystick, 2, Raw(0.8f));
    Frame();
    ASSERT_GT(Value("Throttle"), 0.5f);
    ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0) << SDL_GetError();
    Frame();
    EXPECT_TRUE(InputDevices::All().empty());
    EXPECT_FLOAT_EQ(Value("Throttle"), 0.0f);
    EXPECT_FLOAT_EQ(Value("Yaw"), 0.0f);
    EXPECT_FLOAT_EQ(Value("Pitch"), 0.0f);
    EXPECT_FLOAT_EQ(Value("Roll"), 0.0f);
}

TEST_F(UsbDevicesTest, AGamepadIsOpenedAsAControllerAndFliesMode2) {
    ASSERT_TRUE(_sdl) << SDL_GetError();
    ASSERT_NE(_set, nullptr);
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Gamepad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    Frame();
    ASSERT_EQ(InputDevices::All().size(), 1u);
    const InputDevice& device = InputDevices::All()[0];
    EXPECT_EQ(device.kind, InputDeviceKind::GameController);
    SDL_Joystick* joystick = SDL_JoystickFromInstanceID(device.id);
    ASSERT_NE(joystick, nullptr);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, Raw(-1.0f));
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_RIGHTX, Raw(0.55f));
    Frame();
    EXPECT_NEAR(Value("Throttle"), 1.0f, 1e-3f) << "left stick up";
    EXPECT_NEAR(Value("Roll"), 0.5f, 1e-3f) << "right stick half right";
    EXPECT_FLOAT_EQ(Value("Yaw"), 0.0f);
    EXPECT_FLOAT_EQ(Value("Pitch"), 0.0f);
    ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0) << SDL_GetError();
    Frame();
    EXPECT_FLOAT_EQ(Value("Throttle"), 0.0f);
}

}  // namespace
}  // namespace engine
