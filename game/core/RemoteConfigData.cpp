/*
 * Reads the interstitial interval out of JSON text without throwing on malformed input, falling
 * back to 0.
 */
#include "game/core/RemoteConfigData.h"

#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "framework/core/IntExtensions.h"

namespace game {

namespace {

std::int32_t ToInt(const nlohmann::json& value) {
    if (value.is_string()) {
        return norix::IntExtensions::ToIntOrDefault(value.get_ref<const std::string&>(), 0);
    }
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        // A number outside 32 bits, such as 3000000000, becomes 0 instead of being cut to a wrong
        // interval.
        return std::in_range<std::int32_t>(number) ? static_cast<std::int32_t>(number) : 0;
    }
    return 0;
}

}  // namespace

RemoteConfigData RemoteConfigData::FromRemoteJson(std::string_view json) {
    RemoteConfigData data;
    const nlohmann::json parsed = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
    // With exceptions off, a failed parse yields a discarded value, which isn't an object and so
    // ends here too.
    if (!parsed.is_object()) {
        return data;
    }
    const auto entry = parsed.find("InterstitialInterval");
    if (entry != parsed.end()) {
        data.InterstitialInterval = ToInt(*entry);
    }
    return data;
}

}  // namespace game
