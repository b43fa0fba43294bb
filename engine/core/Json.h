#pragma once
// Reading and writing reflected records as JSON through their one Reflect list. Reading is
// forgiving: absent keys keep values, unknown keys and wrong-typed values are ignored, and
// nothing throws out of these functions.

#include <array>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/EnumNames.h"
#include "engine/core/Reflection.h"

namespace engine {

namespace detail {

template <class T>
struct IsGlmVec : std::false_type {};
template <glm::length_t L, class T, glm::qualifier Q>
struct IsGlmVec<glm::vec<L, T, Q>> : std::true_type {};

template <class T>
struct IsGlmQuat : std::false_type {};
template <class T, glm::qualifier Q>
struct IsGlmQuat<glm::qua<T, Q>> : std::true_type {};

// Pointers to x, y[, z[, w]] of a GLM vector or quaternion (const or not), in that order.
template <class V>
auto ComponentPointers(V& v) {
    using Plain = std::remove_const_t<V>;
    if constexpr (IsGlmQuat<Plain>::value || Plain::length() == 4) {
        return std::array{&v.x, &v.y, &v.z, &v.w};
    } else if constexpr (Plain::length() == 3) {
        return std::array{&v.x, &v.y, &v.z};
    } else {
        return std::array{&v.x, &v.y};
    }
}

template <class>
constexpr bool kAlwaysFalse = false;

inline constexpr std::string_view kComponentNames[4] = {"x", "y", "z", "w"};

// Implemented in Json.cpp.
double ShortestFloat(float value);
bool ParseJson(std::string_view text, nlohmann::json& out, std::string* error);
std::string DumpJson(const nlohmann::ordered_json& value, int indent);
void ReportReadError(const JsonReadContext& ctx, std::string_view field, const char* what);
void ReportWriteError(std::string_view field, const char* what);

template <class T>
bool ReadValue(const nlohmann::json& j, T& out, JsonReadContext& ctx);
template <class J, class T>
J WriteValue(const T& value, JsonWriteContext& ctx);

template <class S, class I, class V>
bool StoreIfInRange(V value, I& out) {
    if (!std::in_range<S>(value)) {
        return false;
    }
    out = static_cast<I>(value);
    return true;
}

// Any JSON number into an integer: floats round toward zero, out-of-range leaves `out` alone.
template <class I>
bool ReadInteger(const nlohmann::json& j, I& out) {
    // char types are not "standard integers" for std::in_range; use their same-size twin.
    using S =
        std::conditional_t<std::is_signed_v<I>, std::make_signed_t<I>, std::make_unsigned_t<I>>;
    if (j.is_number_unsigned()) {
        return StoreIfInRange<S>(j.get<std::uint64_t>(), out);
    }
    if (j.is_number_integer()) {
        return StoreIfInRange<S>(j.get<std::int64_t>(), out);
    }
    if (j.is_number_float()) {
        const double v = std::trunc(j.get<double>());
        // Powers of two are exact in a double, so the bounds compare without rounding.
        const double high = std::ldexp(1.0, std::numeric_limits<S>::digits);
        const double low = std::is_signed_v<S> ? -high : 0.0;
        if (!(v >= low && v < high)) {
            return false;
        }
        out = static_cast<I>(static_cast<S>(v));
        return true;
    }
    return false;
}

template <class F>
bool ReadFloating(const nlohmann::json& j, F& out) {
    if (!j.is_number()) {
        return false;
    }
    const double v = j.get<double>();
    if (std::isfinite(v) && std::abs(v) > static_cast<double>(std::numeric_limits<F>::max())) {
        return false;
    }
    out = static_cast<F>(v);
    return true;
}

// Components by name ({"x":..}) or by position ([x, y, ..]); missing ones keep their values.
template <class T, std::size_t N>
bool ReadComponents(const nlohmann::json& j, const std::array<T*, N>& components,
                    JsonReadContext& ctx) {
    if (j.is_object()) {
        for (std::size_t i = 0; i < N; ++i) {
            const auto it = j.find(kComponentNames[i]);
            if (it != j.end()) {
                ReadValue(*it, *components[i], ctx);
            }
        }
        return true;
    }
    if (j.is_array()) {
        for (std::size_t i = 0; i < N && i < j.size(); ++i) {
            ReadValue(j[i], *components[i], ctx);
        }
        return true;
    }
    return false;
}

template <class J, class T, std::size_t N>
J WriteComponents(const std::array<const T*, N>& components, JsonWriteContext& ctx) {
    J out = J::object();
    for (std::size_t i = 0; i < N; ++i) {
        out[kComponentNames[i]] = WriteValue<J>(*components[i], ctx);
    }
    return out;
}

class JsonFieldReader : public FieldVisitor {
public:
    JsonFieldReader(const nlohmann::json& object, JsonReadContext& ctx)
        : _object(object), _ctx(ctx) {}

    template <class F>
    void operator()(std::string_view name, F& field) {
        const auto it = _object.find(name);
        if (it == _object.end()) {
            return;
        }
        // One bad field (a throwing codec) must not cost the rest of the record.
        try {
            // A value of the wrong kind (or an unknown enumeration name) keeps the field as it
            // was; say so, or an authoring slip passes silently.
            if (!ReadValue(*it, field, _ctx)) {
                ReportReadError(_ctx, name, "value of the wrong kind, the field keeps its value");
            }
        } catch (const std::exception& e) {
            ReportReadError(_ctx, name, e.what());
        }
    }

private:
    const nlohmann::json& _object;
    JsonReadContext& _ctx;
};

template <class J>
class JsonFieldWriter : public FieldVisitor {
public:
    JsonFieldWriter(J& object, JsonWriteContext& ctx) : _object(object), _ctx(ctx) {}

    template <class F>
    void operator()(std::string_view name, const F& field) {
        try {
            _object[name] = WriteValue<J>(field, _ctx);
        } catch (const std::exception& e) {
            ReportWriteError(name, e.what());
            _object[name] = nullptr;
        }
    }

private:
    J& _object;
    JsonWriteContext& _ctx;
};

// Returns false when the JSON value has the wrong type for T (then `out` is unchanged).
template <class T>
bool ReadValue(const nlohmann::json& j, T& out, JsonReadContext& ctx) {
    if constexpr (HasFieldCodec<T>) {
        FieldCodec<T>::Read(j, out, ctx);
        return true;
    } else if constexpr (Reflectable<T>) {
        if (!j.is_object()) {
            return false;
        }
        JsonFieldReader reader(j, ctx);
        out.Reflect(reader);
        return true;
    } else if constexpr (std::is_same_v<T, nlohmann::json>) {
        out = j;  // kept as is, null included
        return true;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) {
            return false;
        }
        out = j.get<bool>();
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        return ReadInteger(j, out);
    } else if constexpr (std::is_floating_point_v<T>) {
        return ReadFloating(j, out);
    } else if constexpr (std::is_enum_v<T>) {
        if constexpr (NamedEnum<T>) {
            if (j.is_string()) {
                const auto value = EnumFromString<T>(j.get_ref<const std::string&>());
                if (value) {
                    out = *value;
                }
                return value.has_value();
            }
        }
        auto raw = static_cast<std::underlying_type_t<T>>(out);
        if (!ReadInteger(j, raw)) {
            return false;
        }
        out = static_cast<T>(raw);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) {
            return false;
        }
        out = j.get_ref<const std::string&>();
        return true;
    } else if constexpr (IsGlmVec<T>::value || IsGlmQuat<T>::value) {
        return ReadComponents(j, ComponentPointers(out), ctx);
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) {
            return false;
        }
        // The text's array is the whole content; elements are filled in place so deferred
        // work may keep their addresses.
        out.clear();
        out.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            if constexpr (std::is_same_v<typename T::value_type, bool>) {
                bool element = false;
                ReadValue(j[i], element, ctx);
                out[i] = element;
            } else {
                ReadValue(j[i], out[i], ctx);
            }
        }
        return true;
    } else if constexpr (IsStdArray<T>::value) {
        if (!j.is_array()) {
            return false;
        }
        for (std::size_t i = 0; i < out.size() && i < j.size(); ++i) {
            ReadValue(j[i], out[i], ctx);
        }
        return true;
    } else if constexpr (IsMap<T>::value) {
        static_assert(std::is_same_v<typename T::key_type, std::string>, "map keys must be text");
        if (!j.is_object()) {
            return false;
        }
        out.clear();
        for (const auto& [key, value] : j.items()) {
            ReadValue(value, out[key], ctx);
        }
        return true;
    } else if constexpr (IsOptional<T>::value) {
        if (j.is_null()) {
            out.reset();
            return true;
        }
        const bool had = out.has_value();
        if (!had) {
            out.emplace();
        }
        const bool accepted = ReadValue(j, *out, ctx);
        if (!accepted && !had) {
            out.reset();
        }
        return accepted;
    } else {
        static_assert(kAlwaysFalse<T>, "field has no JSON form: give it Reflect or a FieldCodec");
        return false;
    }
}

template <class J, class T>
J WriteValue(const T& value, JsonWriteContext& ctx) {
    if constexpr (HasFieldCodec<T>) {
        nlohmann::json out;
        FieldCodec<T>::Write(out, value, ctx);
        if constexpr (std::is_same_v<J, nlohmann::json>) {
            return out;
        } else {
            return J(out);
        }
    } else if constexpr (Reflectable<T>) {
        J out = J::object();
        JsonFieldWriter<J> writer(out, ctx);
        // The writer only reads; Reflect is non-const because readers share it.
        const_cast<T&>(value).Reflect(writer);
        return out;
    } else if constexpr (std::is_same_v<T, nlohmann::json>) {
        return J(value);
    } else if constexpr (std::is_same_v<T, bool>) {
        return J(value);
    } else if constexpr (std::is_integral_v<T>) {
        if constexpr (std::is_signed_v<T>) {
            return J(static_cast<std::int64_t>(value));
        } else {
            return J(static_cast<std::uint64_t>(value));
        }
    } else if constexpr (std::is_same_v<T, float>) {
        return J(ShortestFloat(value));  // 0.1f is written as 0.1, not 0.10000000149011612
    } else if constexpr (std::is_floating_point_v<T>) {
        return J(static_cast<double>(value));
    } else if constexpr (std::is_enum_v<T>) {
        return WriteValue<J>(static_cast<std::underlying_type_t<T>>(value), ctx);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return J(value);
    } else if constexpr (IsGlmVec<T>::value || IsGlmQuat<T>::value) {
        return WriteComponents<J>(ComponentPointers(value), ctx);
    } else if constexpr (IsVector<T>::value || IsStdArray<T>::value) {
        J out = J::array();
        for (const auto& element : value) {
            out.push_back(WriteValue<J, typename T::value_type>(element, ctx));
        }
        return out;
    } else if constexpr (IsMap<T>::value) {
        static_assert(std::is_same_v<typename T::key_type, std::string>, "map keys must be text");
        J out = J::object();
        for (const auto& [key, element] : value) {
            out[key] = WriteValue<J>(element, ctx);
        }
        return out;
    } else if constexpr (IsOptional<T>::value) {
        return value ? WriteValue<J>(*value, ctx) : J(nullptr);
    } else {
        static_assert(kAlwaysFalse<T>, "field has no JSON form: give it Reflect or a FieldCodec");
        return J();
    }
}

}  // namespace detail

// The value as JSON (objects in nlohmann::json order; ToJsonText keeps declaration order).
template <class T>
nlohmann::json ToJson(const T& value, JsonWriteContext* ctx = nullptr) {
    JsonWriteContext local;
    try {
        return detail::WriteValue<nlohmann::json>(value, ctx ? *ctx : local);
    } catch (const std::exception& e) {
        detail::ReportWriteError({}, e.what());
        return nullptr;
    }
}

// Compact text by default (indent < 0), keys in declaration order.
template <class T>
std::string ToJsonText(const T& value, int indent = -1, JsonWriteContext* ctx = nullptr) {
    JsonWriteContext local;
    try {
        return detail::DumpJson(
            detail::WriteValue<nlohmann::ordered_json>(value, ctx ? *ctx : local), indent);
    } catch (const std::exception& e) {
        detail::ReportWriteError({}, e.what());
        return "null";
    }
}

// Reads `j` over `value`. Deferred work is left in `ctx` for the caller to run.
template <class T>
void FromJson(const nlohmann::json& j, T& value, JsonReadContext& ctx) {
    try {
        detail::ReadValue(j, value, ctx);
    } catch (const std::exception& e) {
        detail::ReportReadError(ctx, {}, e.what());
    }
}

// Parses and reads `text`, then runs the deferred work. False on a parse error, or when the text
// holds the wrong kind of value for T; `error` then says why.
template <class T>
bool FromJsonText(std::string_view text, T& value, std::string* error = nullptr) {
    nlohmann::json j;
    if (!detail::ParseJson(text, j, error)) {
        return false;
    }
    JsonReadContext ctx;
    try {
        if (!detail::ReadValue(j, value, ctx)) {
            if (error) {
                *error = std::string(Reflectable<T> ? "expected an object" : "wrong type") +
                         ", found " + j.type_name();
            }
            return false;
        }
        ctx.RunDeferred();
    } catch (const std::exception& e) {
        if (error) {
            *error = e.what();
        }
        return false;
    }
    return true;
}

}  // namespace engine
