#pragma once
// The number of interstitial impressions so far, the payload of the event "InterstitialAdData".

#include <cstdint>

namespace norix {

struct InterstitialAdData {
    std::int32_t InterstitialAmount = 0;

    template <class V>
    void Reflect(V& v) {
        v("InterstitialAmount", InterstitialAmount);
    }
};

}  // namespace norix
