#pragma once
// The game controllers and joysticks plugged in right now. The platform back end opens each one
// when it is plugged in, keeps its axes and buttons current, and drops it when it is pulled out;
// the input-action layer reads them. Main thread only.

#include <span>
#include <string>
#include <vector>

#include "engine/platform/InputDevice.h"

namespace engine {

class InputDevices {
public:
    InputDevices() = delete;

    static std::span<const InputDevice> All() { return _devices; }
    static const InputDevice* Find(int id);

    // Back end.
    static InputDevice& Add(int id, InputDeviceKind kind, std::string name, int axisCount,
                            int buttonCount);
    static void Remove(int id);
    // Out-of-range axes and buttons are ignored; values are clamped to -1..1.
    static void SetAxis(int id, int axis, float value);
    static void SetButton(int id, int button, bool down);
    static void Clear() { _devices.clear(); }

private:
    static InputDevice* FindMutable(int id);
    static inline std::vector<InputDevice> _devices;
};

}  // namespace engine
