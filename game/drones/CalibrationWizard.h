#pragma once
// The stick calibration of one joystick or RC transmitter, step by step (CalibrationStep): the
// player centres every stick, then pushes each one to one end and to the other. Fed the device's
// raw axes every frame, the wizard finds which axis moved furthest from its centre in each step:
// that axis is the channel asked for, and the direction it moved tells whether the device reports
// it turned round. The player confirms each step (Next) once the wizard has seen a clear move.
// A plain object: the window feeds it, the tests script it.

#include <array>
#include <span>

#include "engine/platform/InputDevice.h"
#include "game/drones/CalibrationStep.h"
#include "game/drones/DeviceCalibrationData.h"

namespace game {

class CalibrationWizard {
public:
    // How far from its centre (in raw travel, -1..1 being the whole of it) an axis must move
    // before it counts as the stick asked for.
    static constexpr float kEndThreshold = 0.5f;

    // `deadBands` per channel (throttle, yaw, pitch, roll) go into the result as they are.
    CalibrationWizard(int axisCount, std::array<float, 4> deadBands);

    CalibrationStep Step() const { return _step; }
    bool IsDone() const { return _step == CalibrationStep::Done; }
    int AxisCount() const { return _axisCount; }

    // The device's raw axes this frame (extra ones are ignored).
    void Sample(std::span<const float> raw);
    // The centre step can always be confirmed; an end step once a stick has clearly moved.
    bool CanAdvance() const;
    // Takes the step in and goes to the next one; false (and no change) if it cannot advance.
    bool Next();
    void Restart();

    // The raw axis found for a channel so far, or -1.
    int AxisOf(InputJoystickType channel) const { return _axis[ChannelIndex(channel)]; }
    // The raw axis this step would take now, or -1.
    int Candidate() const;
    float Raw(int axis) const;

    // The calibration found; only meaningful once done.
    DeviceCalibrationData Result() const;

private:
    struct StepInfo {
        InputJoystickType channel;
        bool firstEnd;
    };
    StepInfo Info() const;
    void StartStep();
    // The furthest offset of an axis this step: the larger way, or the way asked for.
    float Furthest(int axis) const;
    float Furthest(int axis, bool up) const;

    int _axisCount;
    std::array<float, 4> _deadBands;
    CalibrationStep _step = CalibrationStep::Centre;
    std::array<float, engine::kMaxDeviceAxes> _raw{};
    std::array<float, engine::kMaxDeviceAxes> _centre{};
    // How far each axis went from its centre this step, either way (above >= 0, below <= 0):
    // a stick still held at one end when the step begins must not hide the other end.
    std::array<float, engine::kMaxDeviceAxes> _above{};
    std::array<float, engine::kMaxDeviceAxes> _below{};
    std::array<int, 4> _axis{-1, -1, -1, -1};
    std::array<float, 4> _upEnd{};    // raw value at the up (right) end
    std::array<float, 4> _downEnd{};  // and at the other
};

}  // namespace game
