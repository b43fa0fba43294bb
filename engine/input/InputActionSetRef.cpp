/*
 * Resolves a set's path to the loaded asset on first use and keeps the answer, found or not, while
 * the codec stores the bare path in JSON, or null for an empty one.
 */
#include "engine/input/InputActionSetRef.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Console.h"
#include "engine/input/InputActionSet.h"
#include "engine/scene/Resources.h"

namespace engine {

InputActionSet* InputActionSetRef::Get() const {
    if (_resolved) {
        return _set;
    }
    if (_path.empty()) {
        return nullptr;  // not resolved yet: a path may still be given
    }
    // Set before the load, so a failed lookup is final for this object; assigning a fresh ref
    // starts over.
    _resolved = true;
    if (Resources::HasCurrent()) {
        // An asset of another type casts to null and is reported just like a missing one.
        _set = dynamic_cast<InputActionSet*>(Resources::Current().LoadAsset(_path, true));
    }
    if (_set == nullptr) {
        Console::Error(fmt::format("Input action set '{}' not found", _path));
    }
    return _set;
}

void FieldCodec<InputActionSetRef>::Read(const nlohmann::json& json, InputActionSetRef& ref,
                                         JsonReadContext&) {
    // JSON that is neither null nor a string leaves the ref as it was.
    if (json.is_null()) {
        ref = InputActionSetRef();
    } else if (json.is_string()) {
        ref = InputActionSetRef(json.get<std::string>());
    }
}

void FieldCodec<InputActionSetRef>::Write(nlohmann::json& json, const InputActionSetRef& ref,
                                          JsonWriteContext&) {
    json = ref.Path().empty() ? nlohmann::json(nullptr) : nlohmann::json(ref.Path());
}

void FieldCodec<InputActionSetRef>::Clone(const InputActionSetRef& source,
                                          InputActionSetRef& target, CloneContext&) {
    target = source;
}

}  // namespace engine
