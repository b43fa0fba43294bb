// Devices that come and go in the whole game: a notice for each, and each model's calibration
// kept in the preferences and in force whenever that model is plugged in, also when it is
// plugged in again mid-run.

#include "game/services/ControllerService.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/World.h"
#include "engine/input/InputAction.h"
#include "engine/platform/InputDevices.h"
#include "engine/platform/Keyboard.h"
#include "framework/core/ResourcesExtensions.h"
#include "framework/persistence/IPreferencesService.h"
#include "game/ui/Toast.h"
#include "tests/game/support/BootedGame.h"

namespace game {
namespace {

constexpr const char* kModel = "03000000aa1100002200000011010000";

// The device table and the keyboard are static state that outlives one game, so both are emptied
// around each test. The constructor's Clear runs before SetUp boots the game, and the destructor's
// runs while _game is still alive, since members are destroyed after the destructor body.
class ControllerServiceTest : public ::testing::Test {
protected:
    ControllerServiceTest() { Clear(); }
    ~ControllerServiceTest() override { Clear(); }
    static void Clear() {
        engine::Keyboard::Reset();
        engine::InputDevices::Clear();
    }

    // A failed assertion inside Boot leaves just Boot, not SetUp, so the null check still runs
    // after it. GoogleTest skips the test body after a fatal failure here, so tests may use
    // _service unchecked.
    void SetUp() override {
        _game.Boot();
        _service = _game.Get<IControllerService>();
        ASSERT_NE(_service, nullptr);
    }

    static const engine::InputDevice& Plug(int id, const char* guid = kModel) {
        return engine::InputDevices::Add(id, engine::InputDeviceKind::Joystick, "Sky transmitter",
                                         8, 4, guid);
    }
    // A toast that is missing and one that is hidden both give an empty string, so a match with a
    // text also proves that the notice is on screen.
    static std::string Notice() {
        const Toast* toast = engine::World::Current().FindObjectOfType<Toast>(true);
        return toast != nullptr && toast->IsShown() ? toast->Text() : std::string();
    }
    // A device that is not plugged in reads as -9, which no test expects, so the comparison fails
    // instead of following a null pointer. The slot itself is not checked against the size of
    // axes.
    static float Slot(int id, int slot) {
        const engine::InputDevice* device = engine::InputDevices::Find(id);
        return device != nullptr ? device->axes[static_cast<std::size_t>(slot)] : -9.0f;
    }

    // Roll arrives on raw axis 5, turned round.
    static DeviceCalibrationData RollOnAxisFive() {
        DeviceCalibrationData data;
        data.Calibrated = true;
        data.Throttle.Axis = 2;
        data.Yaw.Axis = 3;
        data.Pitch.Axis = 1;
        data.Roll = {.Axis = 5, .Invert = true};
        return data;
    }

    testing::BootedGame _game;
    IControllerService* _service = nullptr;
};

TEST_F(ControllerServiceTest, AModelKeepsItsCalibrationWhenPluggedInAgain) {
    Plug(1);
    _game.Frames(1);
    EXPECT_EQ(Notice(), "Sky transmitter connected");
    // A model without a stored calibration still gets an answer: data whose Calibrated flag is
    // false.
    EXPECT_FALSE(_service->GetCalibration(*engine::InputDevices::Find(1)).Calibrated);

    _service->SaveCalibration(*engine::InputDevices::Find(1), RollOnAxisFive());
    // No frame runs between the save and this read, so the new calibration has to be in force
    // without waiting for a tick.
    engine::InputDevices::SetAxis(1, 5, 0.6f);
    EXPECT_FLOAT_EQ(Slot(1, 0), -0.6f) << "roll's slot reads raw axis 5 turned round, at once";
    auto* preferences = _game.Get<norix::IPreferencesService>();
    ASSERT_NE(preferences, nullptr);
    // The fallback handed to LoadJson is uncalibrated, so a missing entry cannot pass for the
    // saved one.
    EXPECT_EQ(preferences->LoadJson(std::string("Calibration.") + kModel, DeviceCalibrationData{}),
              RollOnAxisFive())
        << "kept in the preferences under the model's GUID";

    engine::InputDevices::Remove(1);
    _game.Frames(1);
    EXPECT_EQ(Notice(), "Sky transmitter disconnected: its sticks are at zero");

    // Same GUID under a new device id: the calibration must be found by model, not by id. No frame
    // runs before the axis moves, so a calibration applied at the next tick would come too late.
    Plug(2);
    engine::InputDevices::SetAxis(2, 5, 0.6f);
    EXPECT_FLOAT_EQ(Slot(2, 0), -0.6f) << "plugged in again, calibrated from its first move";
    Plug(3, "0300000000000000ffff000000000000");
    engine::InputDevices::SetAxis(3, 5, 0.6f);
    EXPECT_FLOAT_EQ(Slot(3, 0), 0.0f) << "another model is not";
    EXPECT_FLOAT_EQ(Slot(3, 5), 0.6f);

    // The axis is not moved again, so the slots have to be worked out anew from the raw value: 0.6
    // leaves slot 0 and shows in slot 5.
    _service->ResetCalibration(*engine::InputDevices::Find(2));
    EXPECT_FLOAT_EQ(Slot(2, 0), 0.0f) << "reset: the device reads as it reports again";
    EXPECT_FLOAT_EQ(Slot(2, 5), 0.6f);
    const DeviceCalibrationData reset = _service->GetCalibration(*engine::InputDevices::Find(2));
    EXPECT_FALSE(reset.Calibrated);
    EXPECT_FLOAT_EQ(reset.Roll.DeadBand, _service->DefaultDeadBands()[3])
        << "the dead bands go back to the settings' values";
}

TEST_F(ControllerServiceTest, AStoredCalibrationIsInForceForADeviceFoundAtStart) {
    auto* preferences = _game.Get<norix::IPreferencesService>();
    ASSERT_NE(preferences, nullptr);
    // Written straight to the preferences, not through SaveCalibration, so the service below has
    // to read it from there.
    preferences->SaveJson(std::string("Calibration.") + kModel, RollOnAxisFive());
    // A fresh service, as at the next start of the game, with the device already plugged in.
    Plug(4);
    ControllerService fresh;
    // The second service is driven by hand: Inject first, then one Tick with the device present,
    // and after that the raw -0.3 must come out as 0.3.
    fresh.Inject();
    fresh.Tick();
    engine::InputDevices::SetAxis(4, 5, -0.3f);
    EXPECT_FLOAT_EQ(Slot(4, 0), 0.3f);
    const ChannelSlots slots = fresh.Slots(engine::InputDeviceKind::Joystick);
    // Slots are not raw axis numbers: roll is read from raw axis 5 but delivered in slot 0.
    EXPECT_EQ(slots[ChannelIndex(InputJoystickType::Throttle)].slot, 2);
    EXPECT_EQ(slots[ChannelIndex(InputJoystickType::Roll)].slot, 0);
}

TEST_F(ControllerServiceTest, SavedBindingsFlyAtOnceAndAreReadAgainAtTheNextStart) {
    // This is a copy, so the changes below reach the game through SaveBindings.
    ControlBindings bindings = _service->Bindings();
    ASSERT_EQ(bindings.BindKey(BindingSlot::ThrottleUp, engine::Key::I), std::nullopt);
    ASSERT_EQ(bindings.BindButton(BindingSlot::Launch, 4), std::nullopt);
    _service->SaveBindings(bindings);

    auto* settings = norix::ResourcesExtensions::LoadResources<InputWrapperSettings>(
        "Services/InputWrapperSettings");
    ASSERT_NE(settings, nullptr);
    engine::InputAction* throttle = settings->InputThrottle.Get();
    ASSERT_NE(throttle, nullptr);
    throttle->Enable();  // as a mission scene has it
    struct Case {
        engine::Key key;
        float throttle;
    };
    // ThrottleUp now sits on I, so W must read 0, while S still gives -1 because its slot was not
    // touched.
    for (const Case c :
         {Case{engine::Key::I, 1.0f}, Case{engine::Key::W, 0.0f}, Case{engine::Key::S, -1.0f}}) {
        engine::Keyboard::SetKey(c.key, true);
        _game.Frames(10);  // past the keys' ramp
        EXPECT_FLOAT_EQ(throttle->ReadValue(), c.throttle) << engine::EnumToString(c.key);
        engine::Keyboard::SetKey(c.key, false);
        // The released key needs its ramp down as well, or the next case would start from what is
        // left of this one.
        _game.Frames(10);
    }

    throttle->Disable();

    ControllerService fresh;  // as at the next start
    fresh.Inject();
    (void)fresh.InitAsync();
    // The whole set is compared, which also covers the Launch button that the key cases above
    // never press.
    EXPECT_EQ(fresh.Bindings(), bindings) << "read back from the preferences";
}

}  // namespace
}  // namespace game
