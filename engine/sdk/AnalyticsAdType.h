#pragma once
// The analytics sink's own ad formats; `Other` takes every format it has no name for.

#include "engine/core/EnumNames.h"

namespace engine::sdk {

enum class AnalyticsAdType { Banner, Interstitial, Rewarded, Native, Mrec, AppOpen, Other };
ENGINE_ENUM_NAMES(AnalyticsAdType, Banner, Interstitial, Rewarded, Native, Mrec, AppOpen, Other)

}  // namespace engine::sdk
