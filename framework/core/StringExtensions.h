#pragma once
// The text form of a value that may be absent (an empty optional or a null pointer). Numbers are
// written in the invariant culture, booleans as True/False, named enumerations by name.

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include <fmt/format.h>

#include "engine/core/EnumNames.h"

namespace norix {

class StringExtensions {
public:
    StringExtensions() = delete;

    template <class T>
    static std::string ToStringOrDefault(const std::optional<T>& value,
                                         std::string_view defaultValue = {}) {
        return value ? ToText(*value) : std::string(defaultValue);
    }
    template <class T>
    static std::string ToStringOrDefault(const T* value, std::string_view defaultValue = {}) {
        return value != nullptr ? ToText(*value) : std::string(defaultValue);
    }

    // A C string is text, not a pointer to one character.
    static std::string ToStringOrDefault(const char* value, std::string_view defaultValue = {}) {
        return value != nullptr ? std::string(value) : std::string(defaultValue);
    }

    template <class T>
    static std::string ToText(const T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            return value ? "True" : "False";
        } else if constexpr (std::is_enum_v<T>) {
            if constexpr (engine::NamedEnum<T>) {
                const std::string_view name = engine::EnumToString(value);
                if (!name.empty()) {
                    return std::string(name);
                }
            }
            // Widened so a char-sized enumeration prints as a number, not a character.
            using U = std::underlying_type_t<T>;
            using Wide = std::conditional_t<std::is_signed_v<U>, long long, unsigned long long>;
            return fmt::format("{}", static_cast<Wide>(value));
        } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            return std::string(std::string_view(value));
        } else {
            // {fmt} writes the shortest text that reads back, with "." as decimal point.
            return fmt::format("{}", value);
        }
    }
};

}  // namespace norix
