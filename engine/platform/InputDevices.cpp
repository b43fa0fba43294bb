/*
 * Keeps the table of plugged-in devices, one entry per id, in a static vector that each lookup
 * searches front to back. The setters drop input for an unknown id, so a late event for a device
 * already removed changes nothing.
 */
#include "engine/platform/InputDevices.h"

#include <algorithm>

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

// Adding an id already in the table reuses its entry and wipes the old axes and buttons. The
// returned reference points into the vector, so a later Add or Remove can invalidate it.
InputDevice& InputDevices::Add(int id, InputDeviceKind kind, std::string name, int axisCount,
                               int buttonCount) {
    InputDevice* device = FindMutable(id);
    if (device == nullptr) {
        device = &_devices.emplace_back();
    }
    *device = InputDevice{};
    device->id = id;
    device->kind = kind;
    device->name = std::move(name);
    device->axisCount = std::clamp(axisCount, 0, InputDevice::kMaxAxes);
    device->buttonCount = std::clamp(buttonCount, 0, InputDevice::kMaxButtons);
    return *device;
}

void InputDevices::Remove(int id) {
    std::erase_if(_devices, [id](const InputDevice& device) { return device.id == id; });
}

void InputDevices::SetAxis(int id, int axis, float value) {
    InputDevice* device = FindMutable(id);
    if (device != nullptr && axis >= 0 && axis < device->axisCount) {
        device->axes[static_cast<std::size_t>(axis)] = std::clamp(value, -1.0f, 1.0f);
    }
}

void InputDevices::SetButton(int id, int button, bool down) {
    InputDevice* device = FindMutable(id);
    if (device != nullptr && button >= 0 && button < device->buttonCount) {
        device->buttons.set(static_cast<std::size_t>(button), down);
    }
}

}  // namespace engine
