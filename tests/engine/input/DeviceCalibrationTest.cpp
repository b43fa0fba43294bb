// A device's raw axes read through its calibration: swapped channels land in the slots the
// bindings read, each half of a stick's travel scales to its own end, an inverted channel turns
// round, and a dead band holds the centre.

#include <gtest/gtest.h>

#include "engine/input/InputBinding.h"
#include "engine/platform/DeviceCalibration.h"
#include "tests/engine/input/InputTestSupport.h"

namespace engine {
namespace {

class DeviceCalibrationTest : public testing::InputTest {
protected:
    // Looks the device up anew on each call, since a test may remove the transmitter and plug it
    // in again between two reads. The result of Find is used unchecked, so the transmitter must be
    // plugged in.
    static float Slot(int slot) {
        return InputDevices::Find(kTransmitter)->axes[static_cast<std::size_t>(slot)];
    }
};

TEST(AxisCalibration, EachHalfScalesToItsOwnEndWithBandAndInversion) {
    // A throttle channel that rests at -0.2 and runs from -0.9 to 0.7.
    const AxisCalibration axis{.source = 0, .low = -0.9f, .centre = -0.2f, .high = 0.7f};
    struct Case {
        float raw;
        bool invert;
        float deadBand;
        float expected;
        const char* what;
    };
    // Each half is measured from the centre: 0.25 lies 0.45 up a half 0.9 long, so 0.5, while
    // -0.55 lies 0.35 down a half 0.7 long, so -0.5. The dead band applies to the scaled value:
    // 0.295 scales to 0.55, and (0.55 - 0.1) / 0.9 gives 0.5. Likewise -0.16 scales to about 0.04,
    // which is inside the band.
    const Case cases[] = {
        {-0.2f, false, 0.0f, 0.0f, "the measured centre reads 0"},
        {0.7f, false, 0.0f, 1.0f, "the upper end reads 1"},
        {-0.9f, false, 0.0f, -1.0f, "the lower end reads -1"},
        {0.25f, false, 0.0f, 0.5f, "half way up"},
        {-0.55f, false, 0.0f, -0.5f, "half way down: the shorter half has its own scale"},
        {1.0f, false, 0.0f, 1.0f, "past the measured end: clamped"},
        {0.25f, true, 0.0f, -0.5f, "inverted"},
        {-0.16f, false, 0.1f, 0.0f, "inside the band"},
        {0.7f, false, 0.1f, 1.0f, "the band keeps the full travel"},
        {0.295f, false, 0.1f, 0.5f, "outside the band: stretched, no jump"},
    };
    for (const Case& c : cases) {
        AxisCalibration shaped = axis;
        shaped.invert = c.invert;
        shaped.deadBand = c.deadBand;
        EXPECT_NEAR(shaped.Apply(c.raw), c.expected, 1e-5f) << c.what;
    }
    // Both halves have length 0 here, so scaling 0.9 by either would divide by zero; the expected
    // answer is the centre.
    const AxisCalibration flat{.low = 0.3f, .centre = 0.3f, .high = 0.3f};
    EXPECT_FLOAT_EQ(flat.Apply(0.9f), 0.0f) << "a stick that never moved reads nothing";
}

TEST_F(DeviceCalibrationTest, SwappedChannelsReachTheSlotsTheBindingsRead) {
    PlugTransmitter();
    DeviceCalibration calibration;
    calibration.active = true;
    calibration.slots[0] = {.source = 3};                  // roll comes in on raw axis 3
    calibration.slots[3] = {.source = 0, .invert = true};  // yaw on raw 0, turned round
    InputDevices::Calibrate(kTransmitter, calibration);

    InputDevices::SetAxis(kTransmitter, 3, 0.6f);
    InputDevices::SetAxis(kTransmitter, 0, 0.4f);
    InputDevices::SetAxis(kTransmitter, 5, -0.3f);
    EXPECT_FLOAT_EQ(Slot(0), 0.6f) << "slot 0 reads raw axis 3";
    EXPECT_FLOAT_EQ(Slot(3), -0.4f) << "slot 3 reads raw axis 0 inverted";
    EXPECT_FLOAT_EQ(Slot(5), -0.3f) << "a slot left alone passes its own axis";
    EXPECT_FLOAT_EQ(InputDevices::Find(kTransmitter)->raw[0], 0.4f) << "raw stays raw";

    InputBinding roll;
    roll.source = InputSource::Joystick;
    roll.axis = 0;
    EXPECT_FLOAT_EQ(roll.Read(), 0.6f) << "bindings read the calibrated slot";

    // No axis is set between this call and the reads, so Calibrate itself has to refill the slots
    // from the stored raw values: raw 0 is still 0.4 and raw 3 still 0.6.
    InputDevices::Calibrate(kTransmitter, DeviceCalibration{});
    EXPECT_FLOAT_EQ(Slot(0), 0.4f) << "without a calibration the raw axes come back at once";
    EXPECT_FLOAT_EQ(Slot(3), 0.6f);

    // The calibration goes back on first, so that Remove has one to drop. If it outlived the
    // device, slot 0 would read raw axis 3 and give 0.6 below instead of 0.
    InputDevices::Calibrate(kTransmitter, calibration);
    InputDevices::Remove(kTransmitter);
    PlugTransmitter();
    InputDevices::SetAxis(kTransmitter, 3, 0.6f);
    EXPECT_FLOAT_EQ(Slot(0), 0.0f) << "plugged in again, it starts uncalibrated";
    EXPECT_FLOAT_EQ(Slot(3), 0.6f);
}

TEST_F(DeviceCalibrationTest, PluggingAndPullingOutChangeTheGeneration) {
    // Readings are compared only with earlier ones, so the test does not depend on the number the
    // counter starts from.
    const auto start = InputDevices::Generation();
    PlugTransmitter();
    EXPECT_GT(InputDevices::Generation(), start);
    const auto plugged = InputDevices::Generation();
    InputDevices::SetAxis(kTransmitter, 0, 1.0f);
    InputDevices::Calibrate(kTransmitter, DeviceCalibration{});
    EXPECT_EQ(InputDevices::Generation(), plugged) << "moves and calibrations are no change";
    InputDevices::Remove(kTransmitter);
    EXPECT_GT(InputDevices::Generation(), plugged);
    const auto pulled = InputDevices::Generation();
    InputDevices::Remove(kTransmitter);
    EXPECT_EQ(InputDevices::Generation(), pulled)
        << "pulling out what is not there changes nothing";
}

}  // namespace
}  // namespace engine
