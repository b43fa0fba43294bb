#include "engine/sdk/SdkModule.h"

#include <cstdlib>

#include "engine/core/IEngine.h"
#include "engine/core/Time.h"
#include "engine/sdk/SdkConfigFile.h"

namespace engine::sdk {

SdkModule::SdkModule(IEngine& engine) : _engine(engine) {}

SdkModule::~SdkModule() {
    // The uploader and a fetch under way stop here, before the engine's folders go.
    _remoteConfig.reset();
    _analytics.reset();
    _ads.reset();
}

SdkModule* SdkModule::Current() {
    return IEngine::HasCurrent() ? IEngine::Current().Module<SdkModule>() : nullptr;
}

AdNetwork& SdkModule::Ads() {
    if (!_ads) {
        _ads = std::make_unique<AdNetwork>();
    }
    return *_ads;
}

AnalyticsSink& SdkModule::Analytics() {
    if (!_analytics) {
        // A player who sends their own play to their own server names its file outside the
        // build's assets.
        const char* configFile = std::getenv("SORTIE_ANALYTICS_CONFIG");
        _analytics = std::make_unique<AnalyticsSink>(
            _engine.DataFolder() / "analytics",
            ReadSdkConfig<AnalyticsConfig>(configFile != nullptr && configFile[0] != '\0'
                                               ? std::filesystem::path(configFile)
                                               : SdkConfigPath("analytics.json")));
    }
    return *_analytics;
}

RemoteConfigClient& SdkModule::RemoteConfig() {
    if (!_remoteConfig) {
        const std::filesystem::path file = SdkConfigPath("remote-config.json");
        _remoteConfig = std::make_unique<RemoteConfigClient>(
            ReadSdkConfig<RemoteConfigSettings>(file), file.parent_path());
    }
    return *_remoteConfig;
}

void SdkModule::Render() {
    // Tests the pointer instead of calling Ads(), which would create the network in a run that
    // never asked for it.
    if (_ads) {
        _ads->Tick(Time::UnscaledTime());
    }
}

}  // namespace engine::sdk
