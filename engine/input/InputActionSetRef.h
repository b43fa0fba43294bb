#pragma once
// A field that names an input-action set by its resources path ("Input/FlightActions"), as the
// game's input settings do. Resolved on first use through the running engine's resources; the
// set then lives as long as the run.

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Reflection.h"

namespace engine {

class InputActionSet;

class InputActionSetRef {
public:
    InputActionSetRef() = default;
    explicit InputActionSetRef(std::string path) : _path(std::move(path)) {}
    InputActionSetRef(InputActionSet& set) : _set(&set), _resolved(true) {}

    const std::string& Path() const { return _path; }
    bool IsSet() const { return !_path.empty() || _set != nullptr; }
    // Null when unset or when the path names no input-action set (reported once).
    InputActionSet* Get() const;

private:
    std::string _path;
    mutable InputActionSet* _set = nullptr;
    mutable bool _resolved = false;
};

template <>
struct FieldCodec<InputActionSetRef> {
    static void Read(const nlohmann::json& json, InputActionSetRef& ref, JsonReadContext&);
    static void Write(nlohmann::json& json, const InputActionSetRef& ref, JsonWriteContext&);
    static void Clone(const InputActionSetRef& source, InputActionSetRef& target, CloneContext&);
};

}  // namespace engine
