#include "engine/input/InputBinding.h"

#include <algorithm>
#include <cmath>

#include "engine/input/AxisShaping.h"
#include "engine/platform/InputDevices.h"
#include "engine/platform/Keyboard.h"

namespace engine {

float InputBinding::Read() const {
    switch (source) {
        case InputSource::Keyboard: {
            const float scale = std::isnan(keyScale) ? 1.0f : std::clamp(keyScale, 0.0f, 1.0f);
            const float value = ((Keyboard::IsDown(positive) ? 1.0f : 0.0f) -
                                 (Keyboard::IsDown(negative) ? 1.0f : 0.0f)) *
                                scale;
            return invert ? -value : value;
        }
        case InputSource::GameController:
            return ReadDevices(InputDeviceKind::GameController, static_cast<int>(stick));
        case InputSource::Joystick:
            return ReadDevices(InputDeviceKind::Joystick, axis);
    }
    return 0.0f;
}

float InputBinding::Advance(float elapsed) {
    const float target = Read();
    if (rampTime <= 0.0f) {
        _ramped = target;
        return target;
    }
    const float step = std::max(elapsed, 0.0f) / rampTime;
    const float gap = target - _ramped;
    // Lands exactly on the target, so a released key reads an exact 0 (the idle test wants it).
    _ramped = std::abs(gap) <= step ? target : _ramped + std::copysign(step, gap);
    return _ramped;
}

float InputBinding::ReadDevices(InputDeviceKind kind, int index) const {
    // Only the device moved last: one left lying with a stick off centre must not steer.
    const InputDevice* device = InputDevices::Driving();
    if (device == nullptr || device->kind != kind || index < 0 || index >= device->axisCount) {
        return 0.0f;
    }
    return ShapeAxis(device->axes[static_cast<std::size_t>(index)], invert, deadBand);
}

}  // namespace engine
