#pragma once
// Checks, asynchronously, that the remote-configuration SDK has what it needs on this platform
// and keeps its application object when it does. A failed check, or no SDK client at all, is one
// error line; the service is then unavailable and start-up goes on.

#include <string>

#include "engine/core/Task.h"
#include "framework/core/ServiceBase.h"
#include "framework/sdk/FirebaseAppSettings.h"
#include "framework/sdk/IFirebaseAppService.h"
#include "framework/sdk/RemoteConfigSource.h"

namespace norix {

class FirebaseAppService final : public ServiceBase, public IFirebaseAppService {
public:
    // Loads "Norix/FirebaseAppSettings"; checks the running engine's SDK.
    FirebaseAppService();
    explicit FirebaseAppService(RemoteConfigSource source);

    engine::Task<> InitAsync() override;

    // The SDK's application object once its dependencies were found; null otherwise.
    const engine::sdk::RemoteConfigClient* Instance() const { return _instance; }
    bool IsAvailable() const override { return _instance != nullptr; }

private:
    const std::string _sourceSettings = "Norix/FirebaseAppSettings";
    const FirebaseAppSettings* _settings;
    RemoteConfigSource _source;
    const engine::sdk::RemoteConfigClient* _instance = nullptr;
};

}  // namespace norix
