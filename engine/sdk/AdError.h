#pragma once
// Why an ad did not load or could not be shown, and the network's message for each reason.

#include <string_view>

#include "engine/core/EnumNames.h"

namespace engine::sdk {

enum class AdError { NoFill, NotReady, TooSoon, AlreadyShowing, FormatDisabled, Internal };
ENGINE_ENUM_NAMES(AdError, NoFill, NotReady, TooSoon, AlreadyShowing, FormatDisabled, Internal)

constexpr std::string_view AdErrorMessage(AdError error) {
    switch (error) {
        case AdError::NoFill:
            return "No ad to show right now";
        case AdError::NotReady:
            return "Ad are not ready";
        case AdError::TooSoon:
            return "Too soon after the last interstitial";
        case AdError::AlreadyShowing:
            return "Another ad is on the screen";
        case AdError::FormatDisabled:
            return "This ad format is switched off";
        case AdError::Internal:
            break;
    }
    return "Internal error";
}

}  // namespace engine::sdk
