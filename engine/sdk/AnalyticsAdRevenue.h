#pragma once
// One ad impression's revenue as the analytics sink records it.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/sdk/AnalyticsAdType.h"

namespace engine::sdk {

struct AnalyticsAdRevenue {
    double revenue = 0.0;
    std::string currency;
    AnalyticsAdType adType = AnalyticsAdType::Other;
    std::string adNetwork;
    std::string adUnitId;
    std::optional<std::string> adUnitName;
    std::optional<std::string> placementId;
    std::optional<std::string> placementName;
    std::string precision;
    std::vector<std::pair<std::string, std::string>> payload;  // kept in this order
};

}  // namespace engine::sdk
