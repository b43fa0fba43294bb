#pragma once
// A field that names one action of an input-action set: the set's resources path, a slash, then
// the action's name ("Input/FlightActions/Throttle"). Resolved on first use through the running
// engine's resources; the action then lives as long as the run.

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Reflection.h"

namespace engine {

class InputAction;

class InputActionRef {
public:
    InputActionRef() = default;
    explicit InputActionRef(std::string path) : _path(std::move(path)) {}
    InputActionRef(InputAction& action) : _action(&action), _resolved(true) {}

    const std::string& Path() const { return _path; }
    bool IsSet() const { return !_path.empty() || _action != nullptr; }
    // Null when unset, or when the set or the action is not found (reported once).
    InputAction* Get() const;

private:
    std::string _path;
    mutable InputAction* _action = nullptr;
    mutable bool _resolved = false;
};

template <>
struct FieldCodec<InputActionRef> {
    static void Read(const nlohmann::json& json, InputActionRef& ref, JsonReadContext&);
    static void Write(nlohmann::json& json, const InputActionRef& ref, JsonWriteContext&);
    static void Clone(const InputActionRef& source, InputActionRef& target, CloneContext&);
};

}  // namespace engine
