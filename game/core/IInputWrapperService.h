#pragma once
// The four stick axes of the strike drone, nominally -1..1, fed by the on-screen joysticks and
// the input devices and read by the flight models every physics step. Lives in a mission scene.
// An axis a finger holds on screen follows that stick; any other follows the input devices.

#include "framework/core/ISceneService.h"
#include "game/core/FlightAxes.h"
#include "game/core/InputJoystickType.h"

namespace game {

class IInputWrapperService : public virtual norix::ISceneService {
public:
    virtual float ThrottleInput() const = 0;
    virtual float YawInput() const = 0;
    virtual float PitchInput() const = 0;
    virtual float RollInput() const = 0;
    // The flight model's one read of a physics step: the axes it flies by. A sortie is recorded
    // here, and a replay feeds its axes here (the idle checks then answer for those).
    virtual FlightAxes ReadFlightAxes() = 0;

    virtual bool IsInputIdle() const = 0;
    // Throttle and yaw both zero.
    virtual bool IsLeftInputIdle() const = 0;
    // Pitch and roll both zero.
    virtual bool IsRightInputIdle() const = 0;

    // A finger holds the on-screen stick of that axis at `value`; the devices wait till it lifts.
    virtual void SetJoystickInput(InputJoystickType type, float value) = 0;
    // The finger has lifted: the axis is the devices' again (0 when none is pushed).
    virtual void ReleaseJoystickInput(InputJoystickType type) = 0;
};

}  // namespace game
