#pragma once
// Translation without holding the service: each call fetches ILocalizationService from the
// container (nothing is cached). An enumeration value is looked up by its member's name
// (DroneErrorType::LowBattery by "LowBattery"). Without the service a key reads as the key in
// single quotes, as a missing translation does.

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "framework/core/StringExtensions.h"
#include "framework/services/FormatArg.h"

namespace norix {

class LocalizationExtensions {
public:
    LocalizationExtensions() = delete;

    static std::string ToLocalization(std::string_view key);
    static std::string ToLocalization(std::string_view key, std::span<const FormatArg> args);

    template <class... TArgs>
    requires(sizeof...(TArgs) > 0 &&
             (std::is_constructible_v<FormatArg, const TArgs&> && ...)) static std::string
        ToLocalization(std::string_view key, const TArgs&... args) {
        const std::array<FormatArg, sizeof...(TArgs)> list{FormatArg(args)...};
        return ToLocalization(key, std::span<const FormatArg>(list));
    }

    template <class TEnum>
    requires std::is_enum_v<TEnum>
    static std::string ToLocalization(TEnum key) {
        return ToLocalization(std::string_view(StringExtensions::ToText(key)));
    }

    template <class TEnum, class... TArgs>
    requires std::is_enum_v<TEnum> &&
        (sizeof...(TArgs) > 0 &&
         (std::is_constructible_v<FormatArg, const TArgs&> && ...)) static std::string
        ToLocalization(TEnum key, const TArgs&... args) {
        const std::array<FormatArg, sizeof...(TArgs)> list{FormatArg(args)...};
        return ToLocalization(std::string_view(StringExtensions::ToText(key)),
                              std::span<const FormatArg>(list));
    }
};

}  // namespace norix
