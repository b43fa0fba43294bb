#pragma once
// The game controllers and joysticks plugged in right now. The platform back end opens each one
// when it is plugged in, keeps its axes and buttons current, and drops it when it is pulled out;
// the input-action layer reads them. Of several devices the one plugged in or moved last drives
// (Driving), so a transmitter lying on the desk with its throttle up does not fight the gamepad in
// the player's hands. Main thread only.

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/DeviceCalibration.h"
#include "engine/platform/InputDevice.h"

namespace engine {

class InputDevices {
public:
    // How far an axis must travel from where it was last seen moved before the device counts
    // as moved again: more than a transmitter's jitter, less than any deliberate push.
    static constexpr float kMoveThreshold = 0.1f;

    InputDevices() = delete;

    static std::span<const InputDevice> All() { return _devices; }
    static const InputDevice* Find(int id);
    // The device moved or plugged in last, or null when none is plugged in.
    static const InputDevice* Driving();
    // Grows by one on every device plugged in or pulled out: a cheap "anything changed?" test.
    static std::uint64_t Generation() { return _generation; }

    // Reads the device's raw axes through `calibration` from now on (until it is pulled out).
    static void Calibrate(int id, const DeviceCalibration& calibration);
    // Every device of that model plugged in from now on reads through `calibration` from its
    // first event (the game keeps the calibrations; this only spares it a frame).
    static void Remember(const std::string& guid, const DeviceCalibration& calibration);

    // Back end.
    static InputDevice& Add(int id, InputDeviceKind kind, std::string name, int axisCount,
                            int buttonCount, std::string guid = {});
    static void Remove(int id);
    // Out-of-range axes and buttons are ignored; values are clamped to -1..1.
    static void SetAxis(int id, int axis, float value);
    static void SetButton(int id, int button, bool down);
    static void Clear() {
        _devices.clear();
        _remembered.clear();
        ++_generation;
    }

private:
    static InputDevice* FindMutable(int id);
    static void Recalculate(InputDevice& device);
    static inline std::vector<InputDevice> _devices;
    static inline std::vector<std::pair<std::string, DeviceCalibration>> _remembered;
    static inline std::uint64_t _generation = 0;
    static inline std::uint64_t _moves = 0;
};

}  // namespace engine
