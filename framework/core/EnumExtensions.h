#pragma once
// Enumerations to and from text, by the engine's name tables. Stored and remote values come back
// through here, so a value written by number reads back even when it names no member. The two
// Unknown reports are for the fallback branch of a switch over an enumeration.

#include <array>
#include <charconv>
#include <string>
#include <string_view>
#include <type_traits>

#include <fmt/format.h>

#include "engine/core/EnumNames.h"
#include "framework/core/NumberText.h"
#include "framework/core/StringExtensions.h"
#include "framework/core/TypeName.h"

namespace norix {

class EnumExtensions {
public:
    EnumExtensions() = delete;

    // The exact (case-sensitive) name of a member, or a decimal integer; anything else gives
    // `defaultValue`.
    template <class TEnum>
    requires std::is_enum_v<TEnum>
    static TEnum ToEnumOrDefault(std::string_view value, TEnum defaultValue = TEnum{}) {
        if constexpr (engine::NamedEnum<TEnum>) {
            if (const auto named = engine::EnumFromString<TEnum>(value)) {
                return *named;
            }
        }
        using Underlying = std::underlying_type_t<TEnum>;
        if (const auto number = detail::ParseNumber<Underlying>(value)) {
            return static_cast<TEnum>(*number);
        }
        return defaultValue;
    }

    // From another enumeration by name, so members match by name, not by number.
    template <class TEnum, class TOther>
    requires std::is_enum_v<TEnum> && std::is_enum_v<TOther>
    static TEnum ToEnumOrDefault(TOther value, TEnum defaultValue = TEnum{}) {
        if constexpr (engine::NamedEnum<TOther>) {
            const std::string_view name = engine::EnumToString(value);
            if (!name.empty()) {
                return ToEnumOrDefault<TEnum>(name, defaultValue);
            }
        }
        // A value without a name travels as its number, as its text form would.
        std::array<char, 24> digits{};
        using U = std::underlying_type_t<TOther>;
        using Wide = std::conditional_t<std::is_signed_v<U>, long long, unsigned long long>;
        const auto raw = static_cast<Wide>(value);
        const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), raw);
        return ToEnumOrDefault<TEnum>(
            std::string_view(digits.data(), static_cast<std::size_t>(written.ptr - digits.data())),
            defaultValue);
    }

    template <class TEnum>
    requires std::is_enum_v<TEnum>
    static constexpr bool IsEnum(TEnum value, TEnum enumValue) { return value == enumValue; }

    // Error "Unknown type '<name or number>' in enum '<enumeration>'".
    template <class TEnum>
    requires std::is_enum_v<TEnum>
    static void ToEnumUnknown(TEnum enumValue) {
        Error(fmt::format("Unknown type '{}' in enum '{}'", StringExtensions::ToText(enumValue),
                          TypeName<TEnum>()));
    }

    // Error "Unknown type '<name or number>'".
    template <class TEnum>
    requires std::is_enum_v<TEnum>
    static void ToEnumTypeUnknown(TEnum enumValue) {
        Error(fmt::format("Unknown type '{}'", StringExtensions::ToText(enumValue)));
    }

private:
    // The logger when one is registered, else the engine console; looked up on every call,
    // because these reports also come before the container exists.
    static void Error(std::string_view msg);
};

}  // namespace norix
