#pragma once
// The compact JSON text of a record, into a buffer the caller keeps. A record whose fields are
// all numbers, enumerations or booleans is printed field by field, with no document built and
// no allocation once the buffer has grown; the text is the same as ToJsonText's. Any other
// record goes through ToJsonText. For saves that run every few seconds during play.

#include <string>

#include "engine/core/JsonText.h"
#include "engine/core/Reflection.h"

namespace engine {

namespace detail {
// Implemented in FlatJsonText.cpp: false (with `out` unspecified) when a field is not flat.
bool WriteFlatJsonText(const FieldKind& kind, const void* record, std::string& out);
}  // namespace detail

template <class T>
void WriteJsonText(const T& value, std::string& out) {
    if constexpr (Reflectable<T> && !HasFieldCodec<T>) {
        if (detail::WriteFlatJsonText(KindOf<T>(), &value, out)) {
            return;
        }
    }
    out = ToJsonText(value);
}

}  // namespace engine
