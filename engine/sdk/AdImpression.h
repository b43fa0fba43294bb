#pragma once
// What the ad network reports for each ad it displayed. House ads earn nothing, so revenue,
// CPM and lifetime revenue stay 0 and the price is undisclosed.

#include <string>

#include "engine/core/EnumNames.h"
#include "engine/sdk/AdFormat.h"

namespace engine::sdk {

enum class PriceAccuracy { Floor, Bid, Undisclosed };
ENGINE_ENUM_NAMES(PriceAccuracy, Floor, Bid, Undisclosed)

struct AdImpression {
    AdFormat format = AdFormat::Banner;
    std::string network = "house";
    double revenue = 0.0;
    double cpm = 0.0;
    PriceAccuracy priceAccuracy = PriceAccuracy::Undisclosed;
    std::string creativeId;
    std::string adUnitId;
    int impressionDepth = 0;  // impressions of this run so far, this one included
    double lifetimeRevenue = 0.0;
};

}  // namespace engine::sdk
