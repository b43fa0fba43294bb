#pragma once
// An input-action set as a settings asset (Assets/Resources/Input/FlightActions.json): named
// float actions with their bindings, enabled and disabled as a whole by the game.
//
//   { "$type": "InputActionSet",
//     "actions": [ { "name": "Throttle", "bindings": [
//         { "source": "Keyboard", "positive": "W", "negative": "S", "rampTime": 0.15 },
//         { "source": "GameController", "stick": "LeftStickY", "invert": true, "deadBand": 0.15 },
//         { "source": "Joystick", "axis": 2, "deadBand": 0.02 } ] } ] }

#include <memory>
#include <string_view>
#include <vector>

#include "engine/input/InputAction.h"
#include "engine/scene/Asset.h"

namespace engine {

class InputActionSet final : public Asset {
public:
    // The first action of that name, or null.
    InputAction* FindAction(std::string_view name) const;
    const std::vector<std::unique_ptr<InputAction>>& Actions() const { return _actions; }
    InputAction& AddAction(std::string name);

    void Enable();
    void Disable();
    // True when every action is enabled.
    bool IsEnabled() const;

    template <class V>
    void Reflect(V& v) {
        v("actions", _actions);
    }

private:
    std::vector<std::unique_ptr<InputAction>> _actions;
};

}  // namespace engine
