#pragma once
// The compact JSON text of a record, into a buffer the caller keeps. A record whose fields are
// all numbers, enumerations or booleans is printed field by field, with no document built and
// no allocation once the buffer has grown; the text is the same as ToJsonText's. Any other
// record goes through ToJsonText. For saves that run every few seconds during play.

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/detail/conversions/to_chars.hpp>

#include "engine/core/Json.h"
#include "engine/core/Reflection.h"

namespace engine {

namespace detail {

template <class F>
constexpr bool kFlatJsonField =
    !HasFieldCodec<F> && !Reflectable<F> && (std::is_arithmetic_v<F> || std::is_enum_v<F>);

class FlatJsonWriter : public FieldVisitor {
public:
    explicit FlatJsonWriter(std::string& out) : _out(out) {
        _out.clear();
        _out += '{';
    }

    template <class F>
    void operator()(std::string_view name, const F& field) {
        if constexpr (kFlatJsonField<F>) {
            if (BeginField(name)) {
                AppendScalar(field);
            }
        } else {
            _flat = false;
        }
    }

    // Closes the object; false when a field could not be printed flat.
    bool Finish() {
        _out += '}';
        return _flat;
    }

private:
    // Names the text needs no escaping for, each once (the document writer keeps one entry for
    // a repeated name, in its first place: that record takes the document path).
    bool BeginField(std::string_view name) {
        if (!_flat || _count == _names.size() || !Plain(name)) {
            _flat = false;
            return false;
        }
        for (std::size_t i = 0; i < _count; ++i) {
            if (_names[i] == name) {
                _flat = false;
                return false;
            }
        }
        _names[_count++] = name;
        if (_count > 1) {
            _out += ',';
        }
        _out += '"';
        _out += name;
        _out += "\":";
        return true;
    }

    static bool Plain(std::string_view name) {
        for (const char c : name) {
            const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
            const bool digit = c >= '0' && c <= '9';
            if (!letter && !digit && c != '_') {
                return false;
            }
        }
        return true;
    }

    // As the document writer stores each kind: enumerations as their underlying value.
    template <class F>
    void AppendScalar(F value) {
        if constexpr (std::is_enum_v<F>) {
            AppendScalar(static_cast<std::underlying_type_t<F>>(value));
        } else if constexpr (std::is_same_v<F, bool>) {
            _out += value ? "true" : "false";
        } else if constexpr (std::is_integral_v<F>) {
            AppendInteger(value);
        } else if constexpr (std::is_same_v<F, float>) {
            AppendDouble(ShortestFloat(value));
        } else {
            AppendDouble(static_cast<double>(value));
        }
    }

    template <class I>
    void AppendInteger(I value) {
        // Widened as the document writer stores integers; char-sized ones print as numbers too.
        using Wide = std::conditional_t<std::is_signed_v<I>, std::int64_t, std::uint64_t>;
        std::array<char, 24> digits{};
        const auto end =
            std::to_chars(digits.data(), digits.data() + digits.size(), static_cast<Wide>(value));
        _out.append(digits.data(), end.ptr);
    }

    void AppendDouble(double value) {
        if (!std::isfinite(value)) {
            _out += "null";
            return;
        }
        std::array<char, 64> digits{};
        char* end = nlohmann::detail::to_chars(digits.data(), digits.data() + digits.size(), value);
        _out.append(digits.data(), end);
    }

    std::string& _out;
    std::array<std::string_view, 64> _names{};
    std::size_t _count = 0;
    bool _flat = true;
};

}  // namespace detail

template <class T>
void WriteJsonText(const T& value, std::string& out) {
    if constexpr (Reflectable<T> && !HasFieldCodec<T>) {
        detail::FlatJsonWriter writer(out);
        // The writer only reads; Reflect is non-const because readers share it.
        const_cast<T&>(value).Reflect(writer);
        if (writer.Finish()) {
            return;
        }
    }
    out = ToJsonText(value);
}

}  // namespace engine
