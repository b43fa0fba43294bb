#pragma once
// Assets/Sdk/ads.json: how the local ad network behaves — per format whether it serves, how
// often it fills and how long a load takes; the retry delay after a failed load; how long the
// full-screen ads run; the least time between two interstitials; the house creatives.

#include <cstdint>
#include <string>
#include <vector>

namespace engine::sdk {

struct AdFormatConfig {
    bool enabled = true;
    double fillRate = 1.0;  // chance that a load succeeds, 0 to 1
    double loadDelaySeconds = 1.0;

    template <class V>
    void Reflect(V& v) {
        v("enabled", enabled);
        v("fillRate", fillRate);
        v("loadDelaySeconds", loadDelaySeconds);
    }
};

// One house ad: what the strip or the full-screen page says. The keys name its words for the
// game's translations; `title` and `text` are shown where the game has none.
struct HouseCreative {
    std::string id;
    std::string title;
    std::string text;
    std::string color = "#1E2A38";  // background, #RRGGBB
    std::string titleKey;
    std::string textKey;

    template <class V>
    void Reflect(V& v) {
        v("id", id);
        v("title", title);
        v("text", text);
        v("titleKey", titleKey);
        v("textKey", textKey);
        v("color", color);
    }
};

struct AdNetworkConfig {
    std::string appId = "sortie";  // prefix of the ad unit identifiers
    std::uint32_t seed = 0;        // fill decisions; 0 draws a new seed each run
    AdFormatConfig banner{true, 1.0, 1.0};
    AdFormatConfig interstitial{true, 1.0, 2.0};
    AdFormatConfig rewarded{true, 1.0, 2.0};
    double retryDelaySeconds = 10.0;
    double bannerRefreshSeconds = 30.0;  // 0 keeps one creative
    double interstitialSeconds = 5.0;    // the close button appears after this
    double rewardedSeconds = 15.0;       // watched this long, the reward is earned
    double minInterstitialIntervalSeconds = 30.0;
    std::vector<HouseCreative> creatives;

    template <class V>
    void Reflect(V& v) {
        v("appId", appId);
        v("seed", seed);
        v("banner", banner);
        v("interstitial", interstitial);
        v("rewarded", rewarded);
        v("retryDelaySeconds", retryDelaySeconds);
        v("bannerRefreshSeconds", bannerRefreshSeconds);
        v("interstitialSeconds", interstitialSeconds);
        v("rewardedSeconds", rewardedSeconds);
        v("minInterstitialIntervalSeconds", minInterstitialIntervalSeconds);
        v("creatives", creatives);
    }
};

}  // namespace engine::sdk
