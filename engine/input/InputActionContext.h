#pragma once
// What a phase handler of a float action receives: the action, the phase being raised and the
// action's value at that moment (0 on cancel).

#include "engine/input/InputActionPhase.h"

namespace engine {

class InputAction;

struct InputActionContext {
    const InputAction* action = nullptr;
    InputActionPhase phase = InputActionPhase::Waiting;
    float value = 0.0f;

    float ReadValue() const { return value; }
};

}  // namespace engine
