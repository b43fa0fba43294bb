#pragma once
// Owns the three SDK stand-ins of a run — the local ad network, the analytics sink and the
// remote-configuration client — and advances the ad network each frame. Each stand-in is made
// on first use, reading its file under Assets/Sdk, so a run that uses none pays nothing.

#include <memory>

#include "engine/core/EngineModule.h"
#include "engine/sdk/AdNetwork.h"
#include "engine/sdk/AnalyticsSink.h"
#include "engine/sdk/RemoteConfigClient.h"

namespace engine {
class IEngine;
}

namespace engine::sdk {

class SdkModule final : public EngineModule {
public:
    explicit SdkModule(IEngine& engine);
    ~SdkModule() override;

    // The module of the running engine; null when none runs.
    static SdkModule* Current();

    AdNetwork& Ads();
    AnalyticsSink& Analytics();
    RemoteConfigClient& RemoteConfig();

    // After the frame's LateUpdate, on the frame's own unscaled time.
    void Render() override;

private:
    IEngine& _engine;
    std::unique_ptr<AdNetwork> _ads;
    std::unique_ptr<AnalyticsSink> _analytics;
    std::unique_ptr<RemoteConfigClient> _remoteConfig;
};

}  // namespace engine::sdk
