// An RC transmitter whose channels come in another order, plugged in over SDL's queue as the
// platform reads it: calibrated by a scripted session of the wizard, it flies the strike drone;
// pulled out mid-flight its sticks fall to zero at once with a notice, and plugged back in it
// flies on with its calibration, without going through the wizard again.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/World.h"
#include "engine/platform/InputDevices.h"
#include "game/core/IControllerService.h"
#include "game/core/IDrone.h"
#include "game/core/IDroneSpawnerService.h"
#include "game/core/IInputWrapperService.h"
#include "game/drones/CalibrationWizard.h"
#include "game/ui/Toast.h"
#include "tests/e2e/support/MissionScenario.h"
#include "tests/e2e/support/SdlInput.h"

namespace game::e2e {
namespace {

// Where the player holds the sticks, up and right positive.
struct Sticks {
    float throttle = 0.0f, yaw = 0.0f, pitch = 0.0f, roll = 0.0f;
};

// SDL comes first, so that it outlives the game.
class DeviceHotPlug : public SdlInput, public MissionScenario {
protected:
    void SetUp() override {
        ASSERT_TRUE(Started()) << SDL_GetError();
        MissionScenario::SetUp();
    }

    // The transmitter sends throttle on axis 0 turned round, roll on 1, pitch on 2, yaw on 3.
    static void Hold(SDL_Joystick* transmitter, const Sticks& s) {
        SetAxis(transmitter, 0, -s.throttle);
        SetAxis(transmitter, 1, s.roll);
        SetAxis(transmitter, 2, s.pitch);
        SetAxis(transmitter, 3, s.yaw);
    }

    // The wizard fed the device's raw axes every frame, as its window does.
    bool Calibrate(SDL_Joystick* transmitter) {
        const engine::InputDevice* device =
            engine::InputDevices::Find(SDL_JoystickInstanceID(transmitter));
        auto* controllers = _game.Get<IControllerService>();
        if (device == nullptr || controllers == nullptr) {
            return false;
        }
        CalibrationWizard wizard(device->axisCount, controllers->DefaultDeadBands());
        const Sticks steps[] = {{},          {.throttle = 1}, {.throttle = -1}, {.yaw = 1},
                                {.yaw = -1}, {.pitch = 1},    {.pitch = -1},    {.roll = 1},
                                {.roll = -1}};
        for (const Sticks& step : steps) {
            Hold(transmitter, step);
            _game.Frames(1);
            device = engine::InputDevices::Find(SDL_JoystickInstanceID(transmitter));
            if (device == nullptr) {
                return false;
            }
            wizard.Sample(device->raw);
            if (!wizard.Next()) {
                return false;
            }
        }
        Hold(transmitter, {});
        controllers->SaveCalibration(*device, wizard.Result());
        _game.Frames(1);
        return wizard.IsDone();
    }

    IDrone* Launch() {
        auto* spawner = _game.Get<IDroneSpawnerService>();
        if (spawner == nullptr || !_game.ClickAndStep(_pilot.Hud(kLaunch)) ||
            !_pilot.CloseAdWhenAllowed()) {
            return nullptr;
        }
        return spawner->GetStrikeDrone();
    }
    IDrone* Drone() const {
        auto* spawner = _game.Get<IDroneSpawnerService>();
        return spawner != nullptr ? spawner->GetStrikeDrone() : nullptr;
    }
    std::array<float, 4> Axes() const {
        const auto* input = _game.Get<IInputWrapperService>();
        if (input == nullptr) {
            return {-9, -9, -9, -9};
        }
        return {input->ThrottleInput(), input->YawInput(), input->PitchInput(), input->RollInput()};
    }
    static std::string Notice() {
        const Toast* toast = engine::World::Current().FindObjectOfType<Toast>(true);
        return toast != nullptr && toast->IsShown() ? toast->Text() : std::string();
    }
    int HudSpeed() const {
        const std::string text = _game.Label(std::string(PlayedGame::kStrikeHud) + "TopBar/Speed");
        return text.ends_with(" km/h") ? std::atoi(text.c_str()) : -1;
    }

    static constexpr std::string_view kLaunch = "FullInterface/Interface/Buttons/Launch";
};

TEST_F(DeviceHotPlug, ACalibratedTransmitterPulledOutMidFlightStopsAndFliesOnWhenBack) {
    const int index = PlugTransmitter();
    ASSERT_GE(index, 0) << SDL_GetError();
    _game.Frames(1);
    SDL_Joystick* transmitter = Opened(engine::InputDeviceKind::Joystick);
    ASSERT_NE(transmitter, nullptr) << "the platform opened the transmitter as a joystick";
    EXPECT_EQ(Notice(), "Sky transmitter connected");
    ASSERT_TRUE(Calibrate(transmitter));

    IDrone* drone = Launch();
    ASSERT_NE(drone, nullptr);
    Hold(transmitter, {.throttle = 1.0f, .roll = 0.5f});
    _game.Frames(1);
    const std::array<float, 4> held = Axes();
    EXPECT_NEAR(held[0], 1.0f, 0.03f) << "throttle up, though the transmitter sends it reversed";
    EXPECT_NEAR(held[3], 0.5f, 0.03f) << "roll from its own channel";
    EXPECT_NEAR(held[1], 0.0f, 1e-6f);
    EXPECT_NEAR(held[2], 0.0f, 1e-6f);
    Hold(transmitter, {.throttle = 1.0f});
    _game.Frames(60);
    ASSERT_EQ(Drone(), drone);
    EXPECT_GE(HudSpeed(), 30) << "two seconds of full throttle";

    ASSERT_TRUE(Unplug(index)) << SDL_GetError();
    _game.Frames(1);
    EXPECT_EQ(Axes(), (std::array<float, 4>{0, 0, 0, 0}))
        << "pulled out: every axis at zero at once";
    EXPECT_EQ(Notice(), "Sky transmitter disconnected: its sticks are at zero");
    _game.Frames(30);
    EXPECT_EQ(Drone(), drone) << "the drone flies on, without input";
    EXPECT_EQ(Axes(), (std::array<float, 4>{0, 0, 0, 0}));

    ASSERT_GE(PlugTransmitter(), 0) << SDL_GetError();
    _game.Frames(1);
    transmitter = Opened(engine::InputDeviceKind::Joystick);
    ASSERT_NE(transmitter, nullptr);
    EXPECT_EQ(Notice(), "Sky transmitter connected");
    Hold(transmitter, {.throttle = 1.0f, .yaw = -1.0f});
    _game.Frames(1);
    const std::array<float, 4> back = Axes();
    EXPECT_NEAR(back[0], 1.0f, 0.03f) << "back in, its calibration holds";
    EXPECT_NEAR(back[1], -1.0f, 0.03f);
    EXPECT_NEAR(back[3], 0.0f, 1e-6f) << "throttle no longer lands on roll";
}

}  // namespace
}  // namespace game::e2e
