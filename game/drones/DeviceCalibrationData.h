#pragma once
// A device's stick calibration as the preferences keep it (JSON, one record per device model):
// for each flight channel the raw axis it comes in on, the raw values at its two ends and at its
// centre, whether its up (or right) end reports the lower value, and its dead band. An
// uncalibrated record reads every axis as it comes, with the dead bands only.

#include "engine/platform/DeviceCalibration.h"
#include "game/drones/ChannelSlots.h"

namespace game {

struct AxisCalibrationData {
    int Axis = -1;  // -1: the channel's own slot, as the device reports it
    float Low = -1.0f;
    float Centre = 0.0f;
    float High = 1.0f;
    bool Invert = false;
    float DeadBand = 0.0f;

    template <class V>
    void Reflect(V& v) {
        v("Axis", Axis);
        v("Low", Low);
        v("Centre", Centre);
        v("High", High);
        v("Invert", Invert);
        v("DeadBand", DeadBand);
    }
    bool operator==(const AxisCalibrationData&) const = default;
};

struct DeviceCalibrationData {
    bool Calibrated = false;
    AxisCalibrationData Throttle;
    AxisCalibrationData Yaw;
    AxisCalibrationData Pitch;
    AxisCalibrationData Roll;

    AxisCalibrationData& Channel(InputJoystickType channel);
    const AxisCalibrationData& Channel(InputJoystickType channel) const;

    // What the device reads through, each channel put into its slot for that kind of device.
    engine::DeviceCalibration ToDevice(const ChannelSlots& slots) const;

    template <class V>
    void Reflect(V& v) {
        v("Calibrated", Calibrated);
        v("Throttle", Throttle);
        v("Yaw", Yaw);
        v("Pitch", Pitch);
        v("Roll", Roll);
    }
    bool operator==(const DeviceCalibrationData&) const = default;
};

}  // namespace game
