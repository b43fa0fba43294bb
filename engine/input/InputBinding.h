#pragma once
// One control bound to a float action, as written in an input-action set:
//
//   { "source": "Keyboard", "positive": "W", "negative": "S", "rampTime": 0.15 }   two keys
//   { "source": "GameController", "stick": "LeftStickY", "invert": true, "deadBand": 0.15 }
//   { "source": "Joystick", "axis": 2, "deadBand": 0.02 }        an RC transmitter's channel
//
// A key pair reads +1, -1, or 0 when neither or both are held; a key scale below 1 makes a held
// key a partial deflection (a key cannot be pushed half way, a stick can). A controller or joystick
// binding reads that axis of the device that drives (plugged in or moved last, InputDevices), if
// it is of its kind, through the device's calibration. A
// ramp time makes the binding travel at a steady rate towards what its control reads (a full
// deflection in that many seconds of game time, the same back to the centre), so a key flies
// like a stick pushed quickly rather than slammed; 0 follows the control at once.

#include <cmath>

#include "engine/input/GamepadAxis.h"
#include "engine/input/InputSource.h"
#include "engine/platform/InputDevice.h"
#include "engine/platform/Key.h"

namespace engine {

struct InputBinding {
    InputSource source = InputSource::Keyboard;
    Key positive = Key::None;
    Key negative = Key::None;
    GamepadAxis stick = GamepadAxis::LeftStickX;
    int axis = 0;  // a joystick's own axis number
    bool invert = false;
    float deadBand = 0.0f;  // of the axis travel, 0..1; keys ignore it
    float rampTime = 0.0f;  // seconds from the centre to a full deflection; 0: no ramp
    float keyScale = 1.0f;  // what a held key reads, 0..1; other controls ignore it

    // The value of the control now (-1..1), from the platform's keyboard and device state.
    float Read() const;
    // The binding's value after `elapsed` seconds more of game time: Read() itself without a
    // ramp, else the last value moved towards Read() by at most elapsed / rampTime.
    float Advance(float elapsed);
    // Back to the centre at once (the action was disabled).
    void ResetRamp() { _ramped = 0.0f; }

    template <class V>
    void Reflect(V& v) {
        v("source", source);
        v("positive", positive);
        v("negative", negative);
        v("stick", stick);
        v("axis", axis);
        v("invert", invert);
        v("deadBand", deadBand);
        v("rampTime", rampTime);
        v("keyScale", keyScale);
    }

private:
    float ReadDevices(InputDeviceKind kind, int index) const;

    float _ramped = 0.0f;  // where a ramped binding stands; not part of the asset
};

// Of two control values, the one further from the centre; the first on a tie.
inline float StrongerInput(float first, float second) {
    return std::abs(second) > std::abs(first) ? second : first;
}

}  // namespace engine
