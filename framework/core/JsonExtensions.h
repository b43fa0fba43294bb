#pragma once
// Records to and from JSON text through the engine's reflection: an object of the public fields
// keyed by field name. Used by preferences, saved progress and remote configuration.

#include <string>
#include <string_view>

#include "engine/core/FlatJsonText.h"
#include "engine/core/JsonText.h"

namespace norix {

class JsonExtensions {
public:
    JsonExtensions() = delete;

    template <class T>
    static std::string ToJson(const T& obj) {
        return engine::ToJsonText(obj);
    }
    // The same text into `out`, whose capacity is reused.
    template <class T>
    static void ToJson(const T& obj, std::string& out) {
        engine::WriteJsonText(obj, out);
    }

    // Fields absent from the text keep their zero values; unreadable text gives the zero record.
    // Callers that must tell unreadable text apart use TryFromJson.
    template <class TData>
    static TData FromJson(std::string_view json) {
        TData data{};
        if (!TryFromJson(json, data)) {
            return TData{};
        }
        return data;
    }

    // False when `json` does not parse or holds no record of this shape; `data` is then
    // unspecified.
    template <class TData>
    static bool TryFromJson(std::string_view json, TData& data) {
        return engine::FromJsonText(json, data);
    }

    // A shallow test, no parse: starts with "{", ends with "}" and holds more than "{}".
    static constexpr bool IsValidJson(std::string_view json) {
        return json.size() > 2 && json.front() == '{' && json.back() == '}';
    }
};

}  // namespace norix
