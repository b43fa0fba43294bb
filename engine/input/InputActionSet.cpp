/*
 * Looks up, adds and switches the actions of a set, passing over null entries in the list.
 */
#include "engine/input/InputActionSet.h"

#include <algorithm>

namespace engine {

InputAction* InputActionSet::FindAction(std::string_view name) const {
    for (const auto& action : _actions) {
        if (action && action->Name() == name) {
            return action.get();
        }
    }
    return nullptr;
}

InputAction& InputActionSet::AddAction(std::string name) {
    // Each action is its own heap object, so the returned reference stays valid when the vector
    // grows.
    return *_actions.emplace_back(std::make_unique<InputAction>(std::move(name)));
}

void InputActionSet::Enable() {
    for (const auto& action : _actions) {
        if (action) {
            action->Enable();
        }
    }
}

void InputActionSet::Disable() {
    for (const auto& action : _actions) {
        if (action) {
            action->Disable();
        }
    }
}

// Null entries do not count against the result, and a set without actions reports true.
bool InputActionSet::IsEnabled() const {
    return std::all_of(_actions.begin(), _actions.end(),
                       [](const auto& action) { return !action || action->IsEnabled(); });
}

}  // namespace engine
