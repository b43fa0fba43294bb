#pragma once
// Banner size asked of the ad network, stored by number in the settings asset. A size the
// network has no member of that name for falls back to its standard banner.

#include "engine/core/EnumNames.h"

namespace norix {

enum class CasBannerType {
    Banner = 1,
    AdaptiveBanner = 2,
    SmartBanner = 3,
    Leaderboard = 4,
    MediumRectangle = 5,
    AdaptiveFullWidth = 6,
    ThinBanner = 7
};
ENGINE_ENUM_NAMES(CasBannerType, Banner, AdaptiveBanner, SmartBanner, Leaderboard, MediumRectangle,
                  AdaptiveFullWidth, ThinBanner)

}  // namespace norix
