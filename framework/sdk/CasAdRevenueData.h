#pragma once
// One ad impression's revenue as the ad service hands it to the metrics service: what the ad
// network reported, the currency of the settings and the place that asked for the last ad.

#include <cstdint>
#include <string>

namespace norix {

struct CasAdRevenueData {
    std::string Currency;
    std::string AdType;
    std::string AdNetwork;
    double Revenue = 0.0;
    double Cpm = 0.0;
    std::string PriceAccuracy;
    std::string CreativeIdentifier;
    std::string Identifier;
    std::int32_t ImpressionDepth = 0;
    double LifetimeRevenue = 0.0;
    std::string SourceAd;

    template <class V>
    void Reflect(V& v) {
        v("Currency", Currency);
        v("AdType", AdType);
        v("AdNetwork", AdNetwork);
        v("Revenue", Revenue);
        v("Cpm", Cpm);
        v("PriceAccuracy", PriceAccuracy);
        v("CreativeIdentifier", CreativeIdentifier);
        v("Identifier", Identifier);
        v("ImpressionDepth", ImpressionDepth);
        v("LifetimeRevenue", LifetimeRevenue);
        v("SourceAd", SourceAd);
    }
};

}  // namespace norix
