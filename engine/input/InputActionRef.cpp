/*
 * Turns a stored path into a live action on demand and moves that path to and from JSON. The first
 * Get with a non-empty path marks the ref as resolved whatever the outcome, so a miss is logged
 * once and later calls return null without another search. Saving writes the path and does not
 * trigger a lookup.
 */
#include "engine/input/InputActionRef.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Console.h"
#include "engine/input/InputActionSet.h"
#include "engine/scene/Resources.h"

namespace engine {

InputAction* InputActionRef::Get() const {
    if (_resolved) {
        return _action;
    }
    if (_path.empty()) {
        return nullptr;  // not resolved yet: a path may still be given
    }
    _resolved = true;
    // The last slash splits the set from the action: "Input/FlightActions/Throttle" loads
    // "Input/FlightActions" and looks for "Throttle" in it. A path without a slash ends as not
    // found.
    const std::size_t slash = _path.rfind('/');
    if (slash != std::string::npos && Resources::HasCurrent()) {
        const std::string_view path(_path);
        if (auto* set = dynamic_cast<InputActionSet*>(
                Resources::Current().LoadAsset(path.substr(0, slash), true))) {
            _action = set->FindAction(path.substr(slash + 1));
        }
    }
    if (_action == nullptr) {
        Console::Error(fmt::format("Input action '{}' not found", _path));
    }
    return _action;
}

void FieldCodec<InputActionRef>::Read(const nlohmann::json& json, InputActionRef& ref,
                                      JsonReadContext&) {
    if (json.is_null()) {
        ref = InputActionRef();
    } else if (json.is_string()) {
        ref = InputActionRef(json.get<std::string>());
    }
}

void FieldCodec<InputActionRef>::Write(nlohmann::json& json, const InputActionRef& ref,
                                       JsonWriteContext&) {
    json = ref.Path().empty() ? nlohmann::json(nullptr) : nlohmann::json(ref.Path());
}

void FieldCodec<InputActionRef>::Clone(const InputActionRef& source, InputActionRef& target,
                                       CloneContext&) {
    target = source;
}

}  // namespace engine
