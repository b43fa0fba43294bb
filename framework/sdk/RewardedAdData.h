#pragma once
// The number of rewarded impressions so far, the payload of the event "RewardedAdData".

#include <cstdint>

namespace norix {

struct RewardedAdData {
    std::int32_t RewardedAmount = 0;

    template <class V>
    void Reflect(V& v) {
        v("RewardedAmount", RewardedAmount);
    }
};

}  // namespace norix
