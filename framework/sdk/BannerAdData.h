#pragma once
// The number of banner impressions so far, the payload of the event "BannerAdData".

#include <cstdint>

namespace norix {

struct BannerAdData {
    std::int32_t BannerAmount = 0;

    template <class V>
    void Reflect(V& v) {
        v("BannerAmount", BannerAmount);
    }
};

}  // namespace norix
