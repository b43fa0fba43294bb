/*
 * Translates a stored calibration into the form the device layer reads, moving each channel's
 * record into the slot its binding reads.
 */
#include "game/drones/DeviceCalibrationData.h"

namespace game {

AxisCalibrationData& DeviceCalibrationData::Channel(InputJoystickType channel) {
    switch (channel) {
        case InputJoystickType::Yaw:
            return Yaw;
        case InputJoystickType::Pitch:
            return Pitch;
        case InputJoystickType::Roll:
            return Roll;
        default:
            return Throttle;
    }
}

const AxisCalibrationData& DeviceCalibrationData::Channel(InputJoystickType channel) const {
    // The cast only reuses the lookup above, which writes nothing, and the result is const again
    // for the caller.
    return const_cast<DeviceCalibrationData&>(*this).Channel(channel);
}

engine::DeviceCalibration DeviceCalibrationData::ToDevice(const ChannelSlots& slots) const {
    engine::DeviceCalibration device;
    device.active = true;
    for (const InputJoystickType channel : kFlightChannels) {
        const ChannelSlot& slot = slots[ChannelIndex(channel)];
        // A channel without a usable slot is left out, and the others are still set.
        if (slot.slot < 0 || slot.slot >= engine::kMaxDeviceAxes) {
            continue;
        }
        const AxisCalibrationData& data = Channel(channel);
        engine::AxisCalibration& axis = device.slots[static_cast<std::size_t>(slot.slot)];
        axis.deadBand = data.DeadBand;
        if (!Calibrated) {
            continue;  // as the device reports it
        }
        // Source and slot may differ: if yaw was found on raw axis 3 and its binding reads slot 0,
        // slot 0 takes its value from axis 3.
        axis.source = data.Axis;
        axis.low = data.Low;
        axis.centre = data.Centre;
        axis.high = data.High;
        // The binding turns its slot round again; what leaves the slot must undo that.
        axis.invert = data.Invert != slot.invert;
    }
    return device;
}

}  // namespace game
