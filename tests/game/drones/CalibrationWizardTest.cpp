// The stick calibration, scripted as a player goes through it on an RC-like transmitter whose
// channels come in another order, one of them turned round and one resting off centre: the
// wizard finds each channel, its ends, centre and direction, and the flight axes then answer
// the sticks as the player holds them.

#include "game/drones/CalibrationWizard.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/core/World.h"
#include "engine/platform/InputDevices.h"
#include "engine/platform/Keyboard.h"
#include "framework/core/ResourcesExtensions.h"
#include "game/drones/ChannelSlots.h"
#include "game/drones/InputWrapperSettings.h"
#include "tests/game/drones/FlightRig.h"

namespace game {
namespace {

// Where the player holds the four sticks: -1..1, up and right positive.
struct Sticks {
    float throttle = 0.0f, yaw = 0.0f, pitch = 0.0f, roll = 0.0f;
};

// A transmitter that sends roll on axis 3, throttle on axis 0 turned round and resting at -0.1
// (its ends reach only -0.95 and 0.85), pitch on axis 2 turned round, yaw on axis 1, and two
// switches on axes 4 and 5 that never move.
struct OddTransmitter {
    static constexpr int kAxes = 6;

    static float Half(float value, float low, float centre, float high) {
        return value >= 0.0f ? centre + value * (high - centre) : centre + value * (centre - low);
    }
    std::array<float, kAxes> Raw(const Sticks& s) const {
        return {Half(-s.throttle, -0.95f, -0.1f, 0.85f), s.yaw, -s.pitch, s.roll, 1.0f, -1.0f};
    }
};

// A player going through every step: each stick to its end on a few frames, back a little, then
// confirming. `jitter` is added to every axis, the way a real gimbal never reads quite still.
DeviceCalibrationData CalibrateByHand(const OddTransmitter& device, CalibrationWizard& wizard,
                                      float jitter = 0.01f) {
    const auto feed = [&](const Sticks& sticks) {
        std::array<float, OddTransmitter::kAxes> raw = device.Raw(sticks);
        for (float& axis : raw) {
            axis += jitter;
        }
        wizard.Sample(raw);
    };
    feed({});
    EXPECT_TRUE(wizard.Next()) << "the centre step";
    struct Move {
        CalibrationStep step;
        Sticks end;
    };
    const Move moves[] = {
        {CalibrationStep::ThrottleUp, {.throttle = 1}},
        {CalibrationStep::ThrottleDown, {.throttle = -1}},
        {CalibrationStep::YawRight, {.yaw = 1}},
        {CalibrationStep::YawLeft, {.yaw = -1}},
        {CalibrationStep::PitchUp, {.pitch = 1}},
        {CalibrationStep::PitchDown, {.pitch = -1}},
        {CalibrationStep::RollRight, {.roll = 1}},
        {CalibrationStep::RollLeft, {.roll = -1}},
    };
    for (const Move& move : moves) {
        EXPECT_EQ(wizard.Step(), move.step);
        Sticks half = move.end;
        half.throttle *= 0.5f, half.yaw *= 0.5f, half.pitch *= 0.5f, half.roll *= 0.5f;
        feed(half);
        feed(move.end);  // the end is held for one frame only
        feed(half);      // and the stick is already on its way back when the player confirms
        EXPECT_TRUE(wizard.Next()) << engine::EnumToString(move.step);
    }
    EXPECT_TRUE(wizard.IsDone());
    return wizard.Result();
}

TEST(CalibrationWizard, FindsSwappedTurnedAndOffCentreChannels) {
    const OddTransmitter device;
    CalibrationWizard wizard(OddTransmitter::kAxes, {0.03f, 0.04f, 0.05f, 0.06f});
    const DeviceCalibrationData data = CalibrateByHand(device, wizard, 0.0f);
    ASSERT_TRUE(data.Calibrated);
    struct Expected {
        InputJoystickType channel;
        AxisCalibrationData axis;
    };
    const Expected expected[] = {
        {InputJoystickType::Throttle, {0, -0.95f, -0.1f, 0.85f, true, 0.03f}},
        {InputJoystickType::Yaw, {1, -1.0f, 0.0f, 1.0f, false, 0.04f}},
        {InputJoystickType::Pitch, {2, -1.0f, 0.0f, 1.0f, true, 0.05f}},
        {InputJoystickType::Roll, {3, -1.0f, 0.0f, 1.0f, false, 0.06f}},
    };
    for (const Expected& e : expected) {
        const AxisCalibrationData& got = data.Channel(e.channel);
        const auto name = engine::EnumToString(e.channel);
        EXPECT_EQ(got.Axis, e.axis.Axis) << name;
        EXPECT_NEAR(got.Low, e.axis.Low, 1e-5f) << name;
        EXPECT_NEAR(got.Centre, e.axis.Centre, 1e-5f) << name;
        EXPECT_NEAR(got.High, e.axis.High, 1e-5f) << name;
        EXPECT_EQ(got.Invert, e.axis.Invert) << name;
        EXPECT_FLOAT_EQ(got.DeadBand, e.axis.DeadBand) << name;
    }
}

TEST(CalibrationWizard, WaitsForAClearMoveOfAStickNotYetFound) {
    const OddTransmitter device;
    CalibrationWizard wizard(OddTransmitter::kAxes, {});
    EXPECT_FALSE(CalibrationWizard(0, {}).CanAdvance()) << "a device without axes";
    wizard.Sample(device.Raw({}));
    ASSERT_TRUE(wizard.Next());

    wizard.Sample(device.Raw({.throttle = 0.4f}));
    EXPECT_FALSE(wizard.Next()) << "a small move is no end";
    EXPECT_EQ(wizard.Step(), CalibrationStep::ThrottleUp);
    wizard.Sample(device.Raw({.throttle = 1.0f}));
    EXPECT_EQ(wizard.Candidate(), 0);
    ASSERT_TRUE(wizard.Next());

    wizard.Sample(device.Raw({.throttle = 1.0f}));
    EXPECT_FALSE(wizard.CanAdvance()) << "the same end again is not the other end";
    wizard.Sample(device.Raw({.throttle = -1.0f}));
    ASSERT_TRUE(wizard.Next());

    wizard.Sample(device.Raw({.throttle = 1.0f}));
    EXPECT_FALSE(wizard.CanAdvance()) << "the throttle is found already: it cannot be yaw";
    wizard.Sample(device.Raw({.throttle = 1.0f, .yaw = 0.9f}));
    EXPECT_EQ(wizard.Candidate(), 1);
    ASSERT_TRUE(wizard.Next());
    EXPECT_EQ(wizard.AxisOf(InputJoystickType::Yaw), 1);
    EXPECT_EQ(wizard.AxisOf(InputJoystickType::Pitch), -1) << "not asked for yet";
    EXPECT_FALSE(wizard.Result().Calibrated) << "half a calibration is none";

    wizard.Restart();
    EXPECT_EQ(wizard.Step(), CalibrationStep::Centre);
    EXPECT_EQ(wizard.AxisOf(InputJoystickType::Throttle), -1);
}

TEST(CalibrationWizard, AStickStillHeldAtOneEndWhenTheNextStepBeginsFindsTheOtherEnd) {
    // Each channel on its own axis, reported as it is: the player confirms every step while
    // still holding the stick at the end just asked for, then swings it straight to the other.
    CalibrationWizard wizard(4, {});
    wizard.Sample(std::array<float, 4>{});
    ASSERT_TRUE(wizard.Next());
    for (int axis = 0; axis < 4; ++axis) {
        std::array<float, 4> raw{};
        raw[static_cast<std::size_t>(axis)] = 1.0f;
        wizard.Sample(raw);
        ASSERT_TRUE(wizard.Next()) << "first end of axis " << axis;
        wizard.Sample(raw);  // the next step's first frame: still up
        raw[static_cast<std::size_t>(axis)] = -1.0f;
        wizard.Sample(raw);
        ASSERT_TRUE(wizard.Next()) << "other end of axis " << axis;
        wizard.Sample(raw);
    }
    ASSERT_TRUE(wizard.IsDone());
    const DeviceCalibrationData data = wizard.Result();
    for (const InputJoystickType channel : kFlightChannels) {
        EXPECT_EQ(data.Channel(channel).Axis, static_cast<int>(ChannelIndex(channel)));
        EXPECT_FLOAT_EQ(data.Channel(channel).Low, -1.0f) << "the other end, not the centre";
        EXPECT_FLOAT_EQ(data.Channel(channel).High, 1.0f);
        EXPECT_FALSE(data.Channel(channel).Invert);
    }
}

// No device state leaks in from or out to other tests.
struct CleanDevices {
    CleanDevices() { Clear(); }
    ~CleanDevices() { Clear(); }
    static void Clear() {
        engine::Keyboard::Reset();
        engine::InputDevices::Clear();
    }
};

TEST(CalibrationWizard, ACalibratedTransmitterFliesAsItsSticksAreHeld) {
    CleanDevices clean;
    testing::FlightRig rig;
    const auto* settings = norix::ResourcesExtensions::LoadResources<InputWrapperSettings>(
        "Services/InputWrapperSettings");
    ASSERT_NE(settings, nullptr);
    constexpr int kId = 5;
    engine::InputDevices::Add(kId, engine::InputDeviceKind::Joystick, "Odd transmitter",
                              OddTransmitter::kAxes, 4, "0300aa00bb00cc00dd00ee00ff001100");
    const OddTransmitter device;
    const auto hold = [&](const Sticks& sticks) {
        const auto raw = device.Raw(sticks);
        for (int axis = 0; axis < OddTransmitter::kAxes; ++axis) {
            engine::InputDevices::SetAxis(kId, axis, raw[static_cast<std::size_t>(axis)]);
        }
        rig.Steps(1);
    };

    hold({.throttle = 1.0f});
    EXPECT_FLOAT_EQ(rig.Input().ThrottleInput(), 0.0f)
        << "uncalibrated, throttle up is no throttle";
    EXPECT_LT(rig.Input().RollInput(), -0.5f) << "but a roll to the left";

    CalibrationWizard wizard(OddTransmitter::kAxes, {0.02f, 0.02f, 0.02f, 0.02f});
    const DeviceCalibrationData data = CalibrateByHand(device, wizard);
    engine::InputDevices::Calibrate(
        kId, data.ToDevice(FlightChannelSlots(*settings, engine::InputDeviceKind::Joystick)));

    struct Case {
        Sticks sticks;
        std::array<float, 4> expected;  // throttle, yaw, pitch, roll
        const char* what;
    };
    const Case cases[] = {
        {{}, {0, 0, 0, 0}, "all centred, the throttle off-centre rest included"},
        {{.throttle = 1}, {1, 0, 0, 0}, "throttle up"},
        {{.throttle = -1}, {-1, 0, 0, 0}, "throttle down: its shorter half still reaches -1"},
        {{.throttle = 0.5f, .yaw = -1}, {0.5f, -1, 0, 0}, "half throttle, yaw left"},
        {{.pitch = 1, .roll = 1}, {0, 0, 1, 1}, "forward and right"},
        {{.pitch = -0.5f, .roll = -0.5f}, {0, 0, -0.5f, -0.5f}, "half back and half left"},
    };
    for (const Case& c : cases) {
        hold(c.sticks);
        const std::array<float, 4> got = {rig.Input().ThrottleInput(), rig.Input().YawInput(),
                                          rig.Input().PitchInput(), rig.Input().RollInput()};
        for (std::size_t i = 0; i < got.size(); ++i) {
            // Two dead bands of 0.02 (the calibration's, the binding's) shift a half deflection.
            EXPECT_NEAR(got[i], c.expected[i], 0.03f) << c.what << ", axis " << i;
        }
    }

    // And the drone answers: right roll banks it the way the roll-right key does.
    auto drone = rig.Spawn({.gravity = false});
    hold({.roll = 1.0f});
    rig.Steps(15);
    const float bankByTransmitter = drone.object->GetTransform().Right().y;
    engine::World::Current().Destroy(*drone.object);
    hold({});
    engine::InputDevices::Remove(kId);

    engine::Keyboard::SetKey(engine::Key::Right, true);
    auto keyed = rig.Spawn({.gravity = false});
    rig.Steps(16);
    const float bankByKey = keyed.object->GetTransform().Right().y;
    EXPECT_GT(std::abs(bankByKey), 0.05f) << "the key banks the drone";
    EXPECT_GT(std::abs(bankByTransmitter), 0.05f) << "the transmitter banks the drone";
    EXPECT_EQ(bankByTransmitter > 0.0f, bankByKey > 0.0f) << "both to the same side";
}

}  // namespace
}  // namespace game
