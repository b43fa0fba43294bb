#pragma once
// Fetches the remote configuration once at start-up, activates it and offers all its values as
// one flat JSON object of strings. Any failure, obtaining the SDK's client included, is logged
// and leaves "{}": the initialisation always completes, so start-up goes on.

#include <optional>
#include <string>

#include "engine/core/Task.h"
#include "framework/core/ServiceBase.h"
#include "framework/sdk/FirebaseRemoteConfigSettings.h"
#include "framework/sdk/IFirebaseRemoteConfigService.h"
#include "framework/sdk/RemoteConfigSource.h"

namespace norix {

class FirebaseRemoteConfigService final : public ServiceBase, public IFirebaseRemoteConfigService {
public:
    // Loads "Norix/FirebaseRemoteConfigSettings"; fetches through the running engine's SDK.
    FirebaseRemoteConfigService();
    explicit FirebaseRemoteConfigService(RemoteConfigSource source);

    engine::Task<> InitAsync() override;

    const std::optional<std::string>& JsonConfig() const override { return _jsonConfig; }

private:
    void BuildJsonConfig(bool isEmpty);

    const std::string _sourceSettings = "Norix/FirebaseRemoteConfigSettings";
    const FirebaseRemoteConfigSettings* _settings;
    RemoteConfigSource _source;
    engine::sdk::RemoteConfigClient* _instance = nullptr;
    std::optional<std::string> _jsonConfig;
};

}  // namespace norix
