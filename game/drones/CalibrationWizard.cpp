/*
 * Each Sample call widens a record of how far every axis has strayed from its centre since the
 * step began. Candidate picks an axis from that record, and Next stores the choice with the raw
 * value at that end, moves to the following step and clears the record. Info ties a step to its
 * channel and tells its first end from its second. The centre step has to be confirmed first,
 * because the offsets used by all later steps are measured from the centre it stores.
 */
#include "game/drones/CalibrationWizard.h"

#include <algorithm>
#include <cmath>

namespace game {

CalibrationWizard::CalibrationWizard(int axisCount, std::array<float, 4> deadBands)
    : _axisCount(std::clamp(axisCount, 0, engine::kMaxDeviceAxes)), _deadBands(deadBands) {}

// Centres and ends of an earlier run stay in place, since Next overwrites each one before a later
// step depends on it. The found axes must be cleared here, or Candidate would skip them as taken.
void CalibrationWizard::Restart() {
    _step = CalibrationStep::Centre;
    _axis = {-1, -1, -1, -1};
    StartStep();
}

void CalibrationWizard::StartStep() {
    _above.fill(0.0f);
    _below.fill(0.0f);
}

// Keeps the sign of the larger excursion: with 0.2 above and -0.7 below it gives -0.7. A tie goes
// to the upper side.
float CalibrationWizard::Furthest(int axis) const {
    const auto i = static_cast<std::size_t>(axis);
    return _above[i] >= -_below[i] ? _above[i] : _below[i];
}

float CalibrationWizard::Furthest(int axis, bool up) const {
    const auto i = static_cast<std::size_t>(axis);
    return up ? _above[i] : _below[i];
}

float CalibrationWizard::Raw(int axis) const {
    return axis >= 0 && axis < _axisCount ? _raw[static_cast<std::size_t>(axis)] : 0.0f;
}

CalibrationWizard::StepInfo CalibrationWizard::Info() const {
    switch (_step) {
        case CalibrationStep::ThrottleUp:
            return {InputJoystickType::Throttle, true};
        case CalibrationStep::ThrottleDown:
            return {InputJoystickType::Throttle, false};
        case CalibrationStep::YawRight:
            return {InputJoystickType::Yaw, true};
        case CalibrationStep::YawLeft:
            return {InputJoystickType::Yaw, false};
        case CalibrationStep::PitchUp:
            return {InputJoystickType::Pitch, true};
        case CalibrationStep::PitchDown:
            return {InputJoystickType::Pitch, false};
        case CalibrationStep::RollRight:
            return {InputJoystickType::Roll, true};
        case CalibrationStep::RollLeft:
            return {InputJoystickType::Roll, false};
        default:
            return {InputJoystickType::None, false};
    }
}

// Axes beyond the end of a short span keep their last raw value and extremes.
void CalibrationWizard::Sample(std::span<const float> raw) {
    const std::size_t count = std::min(raw.size(), static_cast<std::size_t>(_axisCount));
    for (std::size_t i = 0; i < count; ++i) {
        _raw[i] = std::clamp(raw[i], -1.0f, 1.0f);
        const float offset = _raw[i] - _centre[i];
        _above[i] = std::max(_above[i], offset);
        _below[i] = std::min(_below[i], offset);
    }
}

int CalibrationWizard::Candidate() const {
    const StepInfo info = Info();
    // Centre and Done ask for no channel. The -1 also makes Next refuse once Done is reached, so
    // the step never runs past the enum's end.
    if (info.channel == InputJoystickType::None) {
        return -1;
    }
    const std::size_t channel = ChannelIndex(info.channel);
    if (!info.firstEnd) {
        // The other end of the stick found a step ago: the same axis, the other way.
        const int axis = _axis[channel];
        // The first end shows which way is up for this device. With a centre of 0.1 and an up end
        // of -0.9, up lies below, so the down end is looked for among the offsets above the
        // centre.
        const bool upIsAbove = _upEnd[channel] > _centre[static_cast<std::size_t>(axis)];
        return std::abs(Furthest(axis, !upIsAbove)) > kEndThreshold ? axis : -1;
    }
    int best = -1;
    // Starting at the threshold means an axis must exceed it to be chosen; between equal offsets
    // the lower axis number wins.
    float bestOffset = kEndThreshold;
    for (int axis = 0; axis < _axisCount; ++axis) {
        if (std::find(_axis.begin(), _axis.end(), axis) != _axis.end()) {
            continue;  // already another channel's
        }
        const float offset = std::abs(Furthest(axis));
        if (offset > bestOffset) {
            best = axis;
            bestOffset = offset;
        }
    }
    return best;
}

bool CalibrationWizard::CanAdvance() const {
    if (_step == CalibrationStep::Centre) {
        return _axisCount > 0;
    }
    return Candidate() >= 0;
}

bool CalibrationWizard::Next() {
    if (!CanAdvance()) {
        return false;
    }
    if (_step == CalibrationStep::Centre) {
        // The centre is the latest sample alone, not an average over the step.
        _centre = _raw;
    } else {
        const StepInfo info = Info();
        const std::size_t channel = ChannelIndex(info.channel);
        const int axis = Candidate();
        const auto index = static_cast<std::size_t>(axis);
        const bool upIsAbove = info.firstEnd || _upEnd[channel] > _centre[index];
        // Adding the offset back to the centre gives the raw value at the end: centre 0.1 and
        // offset -1.0 make -0.9.
        const float end =
            _centre[index] + (info.firstEnd ? Furthest(axis) : Furthest(axis, !upIsAbove));
        if (info.firstEnd) {
            _axis[channel] = axis;
            _upEnd[channel] = end;
        } else {
            _downEnd[channel] = end;
        }
    }
    // Relies on CalibrationStep listing the steps in the order they are played.
    _step = static_cast<CalibrationStep>(static_cast<int>(_step) + 1);
    StartStep();
    return true;
}

DeviceCalibrationData CalibrationWizard::Result() const {
    DeviceCalibrationData data;
    data.Calibrated = IsDone();
    for (const InputJoystickType channel : kFlightChannels) {
        const std::size_t i = ChannelIndex(channel);
        AxisCalibrationData& axis = data.Channel(channel);
        axis.DeadBand = _deadBands[i];
        // Before the last step some channels may still have axis -1, which must not be used as an
        // index below. The dead bands are filled in either way.
        if (!data.Calibrated) {
            continue;
        }
        axis.Axis = _axis[i];
        axis.Centre = _centre[static_cast<std::size_t>(_axis[i])];
        // Low and High are sorted by raw value and Invert keeps the direction: up -0.9 and down
        // 0.8 give Low -0.9, High 0.8 and Invert true.
        axis.Low = std::min(_upEnd[i], _downEnd[i]);
        axis.High = std::max(_upEnd[i], _downEnd[i]);
        axis.Invert = _upEnd[i] < _downEnd[i];
    }
    return data;
}

}  // namespace game
