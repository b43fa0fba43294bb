/*
 * Holds a record for each plugged-in device and turns its raw axis readings into the values
 * bindings read. SetAxis stores the raw value, then either copies it across or runs Recalculate
 * over the device's calibration. Plugging in, moving an axis and pressing a button all draw from
 * the one counter _moves, so stamps differ between devices and Driving can simply take the
 * largest. Remembered calibrations outlive the devices and are looked up by guid in Add.
 */
#include "engine/platform/InputDevices.h"

#include <algorithm>
#include <cmath>

namespace engine {

const InputDevice* InputDevices::Find(int id) {
    return FindMutable(id);
}

InputDevice* InputDevices::FindMutable(int id) {
    for (InputDevice& device : _devices) {
        if (device.id == id) {
            return &device;
        }
    }
    return nullptr;
}

const InputDevice* InputDevices::Driving() {
    const InputDevice* driving = nullptr;
    for (const InputDevice& device : _devices) {
        if (driving == nullptr || device.lastMoved > driving->lastMoved) {
            driving = &device;
        }
    }
    return driving;
}

// An id already present has its record reset in place, so ids stay unique. The returned reference
// points into _devices and may dangle after the next Add or Remove.
InputDevice& InputDevices::Add(int id, InputDeviceKind kind, std::string name, int axisCount,
                               int buttonCount, std::string guid) {
    InputDevice* device = FindMutable(id);
    if (device == nullptr) {
        device = &_devices.emplace_back();
    }
    *device = InputDevice{};
    device->id = id;
    device->kind = kind;
    device->name = std::move(name);
    device->guid = std::move(guid);
    device->axisCount = std::clamp(axisCount, 0, InputDevice::kMaxAxes);
    device->buttonCount = std::clamp(buttonCount, 0, InputDevice::kMaxButtons);
    device->lastMoved = ++_moves;  // plugged in to be used
    for (const auto& [model, calibration] : _remembered) {
        // Without a guid the model is unknown, so an empty one matches nothing.
        if (!device->guid.empty() && model == device->guid) {
            device->calibration = calibration;
        }
    }
    ++_generation;
    return *device;
}

void InputDevices::Remove(int id) {
    if (std::erase_if(_devices, [id](const InputDevice& device) { return device.id == id; }) > 0) {
        ++_generation;
    }
}

void InputDevices::Calibrate(int id, const DeviceCalibration& calibration) {
    if (InputDevice* device = FindMutable(id)) {
        device->calibration = calibration;
        Recalculate(*device);
    }
}

void InputDevices::Remember(const std::string& guid, const DeviceCalibration& calibration) {
    for (auto& [model, kept] : _remembered) {
        if (model == guid) {
            kept = calibration;
            return;
        }
    }
    _remembered.emplace_back(guid, calibration);
}

void InputDevices::Recalculate(InputDevice& device) {
    for (int slot = 0; slot < device.axisCount; ++slot) {
        const auto index = static_cast<std::size_t>(slot);
        if (!device.calibration.active) {
            device.axes[index] = device.raw[index];
            continue;
        }
        const AxisCalibration& axis = device.calibration.slots[index];
        // A negative source means the slot reads its own axis. A source the device lacks gives 0:
        // source 5 on a 4-axis device, for instance.
        const int source = axis.source < 0 ? slot : axis.source;
        device.axes[index] = source < device.axisCount
                                 ? axis.Apply(device.raw[static_cast<std::size_t>(source)])
                                 : 0.0f;
    }
}

void InputDevices::SetAxis(int id, int axis, float value) {
    InputDevice* device = FindMutable(id);
    if (device == nullptr || axis < 0 || axis >= device->axisCount) {
        return;
    }
    const auto index = static_cast<std::size_t>(axis);
    device->raw[index] = std::clamp(value, -1.0f, 1.0f);
    // Measured from the last counted position, not the last event, so slow pushes add up: from 0,
    // a reading of 0.06 does not count but a following 0.12 does.
    if (std::abs(device->raw[index] - device->movedFrom[index]) > kMoveThreshold) {
        device->lastMoved = ++_moves;
        device->movedFrom = device->raw;
    }
    if (!device->calibration.active) {
        device->axes[index] = device->raw[index];
        return;
    }
    // With a calibration one raw axis may feed several slots, so all are worked out again.
    Recalculate(*device);
}

void InputDevices::SetButton(int id, int button, bool down) {
    InputDevice* device = FindMutable(id);
    if (device != nullptr && button >= 0 && button < device->buttonCount) {
        if (down && !device->buttons.test(static_cast<std::size_t>(button))) {
            device->lastMoved = ++_moves;
        }
        device->buttons.set(static_cast<std::size_t>(button), down);
    }
}

}  // namespace engine
