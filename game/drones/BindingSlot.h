#pragma once
// What a player can bind: each direction of the four flight axes to a key, and the three
// commands (launch, end the flight, pause) to a key and to a controller or joystick button.
// The names are also the translation keys of the controls page, after "Control".

#include <cstdint>

#include "engine/core/EnumNames.h"

namespace game {

enum class BindingSlot : std::uint8_t {
    ThrottleUp,
    ThrottleDown,
    YawRight,
    YawLeft,
    PitchUp,
    PitchDown,
    RollRight,
    RollLeft,
    Launch,
    EndFlight,
    Pause
};
ENGINE_ENUM_NAMES(BindingSlot, ThrottleUp, ThrottleDown, YawRight, YawLeft, PitchUp, PitchDown,
                  RollRight, RollLeft, Launch, EndFlight, Pause)

inline constexpr int kBindingSlots = 11;
inline constexpr int kCommandSlots = 3;  // Launch, EndFlight, Pause: the ones with a button too

inline bool IsCommand(BindingSlot slot) {
    return slot >= BindingSlot::Launch;
}

}  // namespace game
