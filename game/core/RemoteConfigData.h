#pragma once
// The one value the game takes from the remote configuration: the least time between two
// interstitials, in seconds. 0 means that no value was given.

#include <cstdint>
#include <string_view>

namespace game {

struct RemoteConfigData {
    std::int32_t InterstitialInterval = 0;

    // The remote configuration writes every value as text ("60"); a number is taken as well.
    // A missing or unreadable value, or unreadable JSON, gives 0.
    static RemoteConfigData FromRemoteJson(std::string_view json);

    template <class V>
    void Reflect(V& v) {
        v("InterstitialInterval", InterstitialInterval);
    }
};

}  // namespace game
