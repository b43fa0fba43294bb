#pragma once
// Reflected values to and from JSON text, for code that keeps records as text (saved progress,
// preferences, events) without touching JSON documents; the work is done once for every type,
// in JsonText.cpp. A header of no JSON library, so any file may use it.

#include <string>
#include <string_view>

#include "engine/core/Reflection.h"

namespace engine {

namespace detail {
// Implemented in JsonText.cpp.
std::string KindToJsonText(const FieldKind& kind, const void* value, int indent,
                           JsonWriteContext* ctx);
bool KindFromJsonText(std::string_view text, const FieldKind& kind, void* value, bool record,
                      std::string* error);
}  // namespace detail

// Compact text by default (indent < 0), keys in declaration order.
template <class T>
std::string ToJsonText(const T& value, int indent = -1, JsonWriteContext* ctx = nullptr) {
    return detail::KindToJsonText(KindOf<T>(), &value, indent, ctx);
}

// Parses and reads `text`, then runs the deferred work. False on a parse error, or when the text
// holds the wrong kind of value for T; `error` then says why.
template <class T>
bool FromJsonText(std::string_view text, T& value, std::string* error = nullptr) {
    return detail::KindFromJsonText(text, KindOf<T>(), &value, Reflectable<T>, error);
}

}  // namespace engine
