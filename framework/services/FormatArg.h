#pragma once
// One argument of a composite format ("{0:N2}"): a number, a truth value or a text. Texts are
// held by view, so an argument must not outlive the call it is made for, which is how the
// formatting calls take them.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/EnumNames.h"

namespace norix {

class FormatArg {
public:
    enum class Kind { Signed, Unsigned, Float, Double, Bool, Text };

    // A character is no number here, and its text form would be ambiguous: pass a text.
    template <class T>
    requires std::is_integral_v<T> &&
        (!std::is_same_v<T, bool>)&&(!std::is_same_v<T, char>)&&std::is_signed_v<T> FormatArg(
            T value)  // NOLINT(google-explicit-constructor): arguments convert implicitly
        : _kind(Kind::Signed), _signed(value), _bits(sizeof(T) * 8) {}

    template <class T>
    requires std::is_integral_v<T> &&
        (!std::is_same_v<T, bool>)&&(!std::is_same_v<T, char>)&&std::is_unsigned_v<T> FormatArg(
            T value)  // NOLINT(google-explicit-constructor)
        : _kind(Kind::Unsigned), _unsigned(value), _bits(sizeof(T) * 8) {}

    FormatArg(float value) : _kind(Kind::Float), _double(value) {}        // NOLINT
    FormatArg(double value) : _kind(Kind::Double), _double(value) {}      // NOLINT
    FormatArg(bool value) : _kind(Kind::Bool), _bool(value) {}            // NOLINT
    FormatArg(std::string_view text) : _kind(Kind::Text), _text(text) {}  // NOLINT
    FormatArg(const char* text)                                           // NOLINT
        : _kind(Kind::Text), _text(text != nullptr ? std::string_view(text) : std::string_view()) {}
    FormatArg(const std::string& text) : _kind(Kind::Text), _text(text) {}  // NOLINT

    // A named member by its name, any other value by its number.
    template <class E>
    requires std::is_enum_v<E> FormatArg(E value)
        : FormatArg(static_cast<std::underlying_type_t<E>>(value)) {  // NOLINT
        if constexpr (engine::NamedEnum<E>) {
            const std::string_view name = engine::EnumToString(value);
            if (!name.empty()) {
                _kind = Kind::Text;
                _text = name;
            }
        }
    }

    Kind GetKind() const { return _kind; }
    bool IsInteger() const { return _kind == Kind::Signed || _kind == Kind::Unsigned; }
    bool IsNumber() const { return IsInteger() || IsFloating(); }
    bool IsFloating() const { return _kind == Kind::Float || _kind == Kind::Double; }

    std::int64_t Signed() const { return _signed; }
    std::uint64_t Unsigned() const { return _unsigned; }
    double Floating() const { return _double; }
    bool Bool() const { return _bool; }
    std::string_view Text() const { return _text; }
    // Width of the integer type the value came from, for hexadecimal two's complement.
    int Bits() const { return _bits; }

private:
    Kind _kind;
    union {
        std::int64_t _signed;
        std::uint64_t _unsigned;
        double _double;
        bool _bool;
    };
    std::string_view _text;
    int _bits = 64;
};

}  // namespace norix
