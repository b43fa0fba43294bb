#include "framework/sdk/FirebaseAppService.h"

#include <memory>
#include <utility>

#include "engine/core/EnumNames.h"
#include "engine/sdk/DependencyStatus.h"
#include "engine/sdk/RemoteConfigClient.h"
#include "framework/core/ResourcesExtensions.h"
#include "framework/core/Service.h"

namespace norix {

namespace {

const FirebaseAppSettings& Defaults() {
    static const FirebaseAppSettings defaults;
    return defaults;
}

}  // namespace

FirebaseAppService::FirebaseAppService() : FirebaseAppService(&RunningRemoteConfig) {}

FirebaseAppService::FirebaseAppService(RemoteConfigSource source)
    : _settings(ResourcesExtensions::LoadResources<FirebaseAppSettings>(_sourceSettings)),
      _source(std::move(source)) {
    if (_settings == nullptr) {
        _settings = &Defaults();
    }
}

engine::Task<> FirebaseAppService::InitAsync() {
    const std::shared_ptr<const bool> alive = AliveToken();
    engine::sdk::RemoteConfigClient& sdk = _source();
    const engine::sdk::DependencyStatus status = co_await sdk.CheckAndFixDependencies();
    if (!*alive) {
        co_return;
    }
    if (status == engine::sdk::DependencyStatus::Available) {
        _instance = &sdk;
        Debug("Register FirebaseApp", _settings->Debug);
    } else {
        Error("Could not resolve all Firebase dependencies: " +
              std::string(engine::EnumToString(status)));
    }
}

}  // namespace norix
