/*
 * Builds the service on its settings and client source, then lets `InitAsync` decide whether the
 * SDK is usable. The outcome of the check is gathered in locals and written to the service only
 * after the wait, once the service is known to still exist. `_instance` is set on one path alone,
 * an `Available` status, so `IsAvailable` stays false on the others.
 */
#include "framework/sdk/FirebaseAppService.h"

#include <exception>
#include <memory>
#include <string>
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
    // Keeps `_settings` non-null, so later code reads `Debug` without a check.
    if (_settings == nullptr) {
        _settings = &Defaults();
    }
}

engine::Task<> FirebaseAppService::InitAsync() {
    // Held in the coroutine's own frame, so it can be read after the wait even if the service is
    // gone.
    const std::shared_ptr<const bool> alive = AliveToken();
    engine::sdk::RemoteConfigClient* sdk = nullptr;
    engine::sdk::DependencyStatus status = engine::sdk::DependencyStatus::Unknown;
    std::string failure;
    try {
        // Inside the guard, as for the remote configuration: without the SDK's client the
        // service is unavailable and the start goes on.
        sdk = &_source();
        status = co_await sdk->CheckAndFixDependencies();
    } catch (const std::exception& e) {
        failure = e.what();
    } catch (...) {
        failure = "unknown error";
    }
    if (!*alive) {
        co_return;
    }
    if (!failure.empty()) {
        Error("Could not check the Firebase dependencies: " + failure);
    } else if (status == engine::sdk::DependencyStatus::Available) {
        _instance = sdk;
        Debug("Register FirebaseApp", _settings->Debug);
    } else {
        Error("Could not resolve all Firebase dependencies: " +
              std::string(engine::EnumToString(status)));
    }
}

}  // namespace norix
