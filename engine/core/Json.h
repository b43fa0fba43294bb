#pragma once
// Reading and writing reflected records as JSON through their one Reflect list (the field kinds
// do the work, in FieldCodecs.cpp). Reading is forgiving: absent keys keep values, unknown keys
// and wrong-typed values are ignored, and nothing throws out of these functions.

#include <exception>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"
#include "engine/core/Reflection.h"

namespace engine {

namespace detail {

// Implemented in Json.cpp.
double ShortestFloat(float value);
// Documents nested deeper than this are refused: nothing authored comes near it.
inline constexpr std::size_t kMostJsonNesting = 256;
// The deepest nesting of arrays and objects in `text` (strings skipped).
std::size_t NestingDepth(std::string_view text);
// Parses `text`; false with `error` set (never an exception) when it is not JSON or nests too
// deep.
bool ParseJson(std::string_view text, nlohmann::json& out, std::string* error);
std::string DumpJson(const nlohmann::ordered_json& value, int indent);
void ReportReadError(const JsonReadContext& ctx, std::string_view field, const char* what);
void ReportWriteError(std::string_view field, const char* what);

}  // namespace detail

// The value as JSON (objects in nlohmann::json order; ToJsonText keeps declaration order).
template <class T>
nlohmann::json ToJson(const T& value, JsonWriteContext* ctx = nullptr) {
    JsonWriteContext local;
    try {
        return detail::WriteField(KindOf<T>(), &value, ctx ? *ctx : local);
    } catch (const std::exception& e) {
        detail::ReportWriteError({}, e.what());
        return nullptr;
    }
}

// Reads `j` over `value`. Deferred work is left in `ctx` for the caller to run.
template <class T>
void FromJson(const nlohmann::json& j, T& value, JsonReadContext& ctx) {
    try {
        detail::ReadField(j, KindOf<T>(), &value, ctx);
    } catch (const std::exception& e) {
        detail::ReportReadError(ctx, {}, e.what());
    }
}

}  // namespace engine
