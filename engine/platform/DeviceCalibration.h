#pragma once
// A whole device's calibration: one AxisCalibration per axis slot that bindings read. A slot left
// at its defaults passes its own raw axis through unchanged, so an uncalibrated device reads as
// it reports.

#include <array>

#include "engine/platform/AxisCalibration.h"

namespace engine {

inline constexpr int kMaxDeviceAxes = 8;

struct DeviceCalibration {
    std::array<AxisCalibration, kMaxDeviceAxes> slots{};
    bool active = false;  // false: every slot reads its raw axis as it is
};

}  // namespace engine
