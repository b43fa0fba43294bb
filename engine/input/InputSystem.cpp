/*
 * Runs the enabled actions in list order and keeps the list stable while handlers change it.
 * Removal during a pass blanks the slot instead of shifting later ones, and actions added during a
 * pass are reached by that same pass.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>

#include "engine/input/InputAction.h"

namespace engine {

void InputSystem::Update(float elapsed) {
    // A count rather than a flag: an Update nested inside a handler must not compact the list
    // under the outer loop.
    ++_updating;
    // By index: a handler may enable actions (the list grows) or disable them (slots empty).
    for (std::size_t i = 0; i < _enabled.size(); ++i) {
        if (InputAction* action = _enabled[i]) {
            action->Update(elapsed);
        }
    }
    --_updating;
    if (_updating == 0 && _hasEmptySlots) {
        std::erase(_enabled, nullptr);
        _hasEmptySlots = false;
    }
}

std::size_t InputSystem::EnabledCount() {
    return static_cast<std::size_t>(
        std::count_if(_enabled.begin(), _enabled.end(), [](InputAction* a) { return a; }));
}

void InputSystem::Add(InputAction& action) {
    _enabled.push_back(&action);
}

void InputSystem::Remove(InputAction& action) {
    const auto it = std::find(_enabled.begin(), _enabled.end(), &action);
    if (it == _enabled.end()) {
        return;
    }
    if (_updating > 0) {
        *it = nullptr;
        _hasEmptySlots = true;
    } else {
        _enabled.erase(it);
    }
}

}  // namespace engine
