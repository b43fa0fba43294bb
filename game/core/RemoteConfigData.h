#pragma once
// The one value the game takes from the remote configuration: the least time between two
// interstitials, in seconds. 0 means that no value was given.

#include <cstdint>
#include <string>
#include <string_view>

namespace game {

struct RemoteConfigData {
    std::int32_t InterstitialInterval = 0;

    // Seconds; a remote value past it is not taken.
    static constexpr std::int32_t kMaxInterstitialInterval = 3600;

    // The remote configuration writes every value as text ("60"); a number is taken as well,
    // rounded to whole seconds. A missing value or unreadable JSON gives 0; so does a value that
    // is no number within 0..kMaxInterstitialInterval, and then `problem` says which.
    static RemoteConfigData FromRemoteJson(std::string_view json, std::string* problem = nullptr);

    template <class V>
    void Reflect(V& v) {
        v("InterstitialInterval", InterstitialInterval);
    }
};

}  // namespace game
