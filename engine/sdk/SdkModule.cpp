#include "engine/sdk/SdkModule.h"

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
        _analytics = std::make_unique<AnalyticsSink>(
            _engine.DataFolder() / "analytics",
            ReadSdkConfig<AnalyticsConfig>(SdkConfigPath("analytics.json")));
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
    if (_ads) {
        _ads->Tick(Time::UnscaledTime());
    }
}

}  // namespace engine::sdk
