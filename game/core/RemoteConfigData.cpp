/*
 * Reads the interstitial interval out of untrusted JSON text without throwing on malformed input.
 * Each failure leaves the interval at 0, but only a value that is present and unusable fills in
 * the problem text, so callers can tell a bad entry from an absent one.
 */
#include "game/core/RemoteConfigData.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <system_error>

#include <nlohmann/json.hpp>

namespace game {

namespace {

// A number, or a text that is one whole ("60", "1e3"); nothing otherwise.
std::optional<double> NumberOf(const nlohmann::json& value) {
    if (value.is_number()) {
        return value.get<double>();
    }
    if (!value.is_string()) {
        return std::nullopt;
    }
    const std::string& text = value.get_ref<const std::string&>();
    double number = 0.0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, number);
    // The whole text must be consumed: "60s" stops at the "s" and is refused, and so is " 60",
    // since from_chars skips no leading space.
    if (error != std::errc() || at != end) {
        return std::nullopt;
    }
    return number;
}

}  // namespace

RemoteConfigData RemoteConfigData::FromRemoteJson(std::string_view json, std::string* problem) {
    RemoteConfigData data;
    // With exceptions off, malformed text yields a discarded value, which is not an object and
    // leaves by the check below.
    const nlohmann::json parsed = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
    if (!parsed.is_object()) {
        return data;
    }
    const auto entry = parsed.find("InterstitialInterval");
    if (entry == parsed.end() || entry->is_null()) {
        return data;
    }
    const std::optional<double> seconds = NumberOf(*entry);
    // from_chars also accepts "inf" and "nan", hence the finite test. The range is checked before
    // rounding: 3599.6 becomes 3600, while 3600.4 is refused.
    if (seconds && std::isfinite(*seconds) && *seconds >= 0.0 &&
        *seconds <= kMaxInterstitialInterval) {
        data.InterstitialInterval = static_cast<std::int32_t>(std::lround(*seconds));
    } else if (problem != nullptr) {
        *problem = fmt::format(
            "The remote 'InterstitialInterval' {} is no number of seconds within 0..{}; the "
            "default is used",
            entry->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
            kMaxInterstitialInterval);
    }
    return data;
}

}  // namespace game
