/*
 * Both CreateNotification overloads drop their arguments and end in NotSupported, which logs the
 * platform's name if the settings have Debug on.
 */
#include "framework/services/NotificationService.h"

#include <fmt/format.h>

#include <memory>

#include "framework/core/ResourcesExtensions.h"
#include "framework/core/Service.h"

namespace norix {

namespace {

// Built on first use and kept until the program ends, so _settings may keep pointing at it.
const NotificationSettings& Defaults() {
    static const NotificationSettings defaults;
    return defaults;
}

}  // namespace

NotificationService::NotificationService() : NotificationService(PlatformInfo::Current()) {}

// The members are initialised in the order the class declares them, so _sourceSettings already
// holds its path when LoadResources reads it. A null result is replaced below, which lets
// NotSupported use _settings unchecked.
NotificationService::NotificationService(PlatformInfo platform)
    : _settings(ResourcesExtensions::LoadResources<NotificationSettings>(_sourceSettings)),
      _platform(platform) {
    if (_settings == nullptr) {
        _settings = &Defaults();
    }
}

void NotificationService::NotSupported() {
    if (_settings->Debug) {
        Debug(fmt::format("'{}' is not supported in 'NotificationService'", _platform.Name));
    }
}

void NotificationService::CreateNotification(const NotificationData& /*data*/) {
    NotSupported();
}

void NotificationService::CreateNotification(std::string_view /*title*/, std::string_view /*text*/,
                                             std::int32_t /*seconds*/,
                                             std::string_view /*smallIcon*/,
                                             std::string_view /*largeIcon*/) {
    NotSupported();
}

}  // namespace norix
