#pragma once
// The ad formats the local ad network serves. AppReturn is the format of an ad shown when the
// application comes back to the foreground.

#include "engine/core/EnumNames.h"

namespace engine::sdk {

enum class AdFormat { Banner, Interstitial, Rewarded, AppReturn };
ENGINE_ENUM_NAMES(AdFormat, Banner, Interstitial, Rewarded, AppReturn)

}  // namespace engine::sdk
