/*
 * Forwards each translation request to the localization service found in the container at that
 * moment. When none is found, the key comes back in single quotes, so callers get a string either
 * way.
 */
#include "framework/services/LocalizationExtensions.h"

#include <fmt/format.h>

#include "framework/core/Service.h"
#include "framework/services/ILocalizationService.h"

namespace norix {

namespace {

// Null without a container; callers test the result before use.
ILocalizationService* Find() {
    Service* container = Service::Container();
    return container != nullptr ? container->GetSingle<ILocalizationService>() : nullptr;
}

std::string Quoted(std::string_view key) {
    return fmt::format("'{}'", key);
}

}  // namespace

std::string LocalizationExtensions::ToLocalization(std::string_view key) {
    ILocalizationService* localization = Find();
    return localization != nullptr ? localization->GetTranslation(key) : Quoted(key);
}

std::string LocalizationExtensions::ToLocalization(std::string_view key,
                                                   std::span<const FormatArg> args) {
    // Without the service there is no text to fill, so the arguments go unused.
    ILocalizationService* localization = Find();
    return localization != nullptr ? localization->GetTranslation(key, args) : Quoted(key);
}

}  // namespace norix
