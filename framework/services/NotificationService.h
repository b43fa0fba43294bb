#pragma once
// The notification service. No platform of this game has a notification back end, so every
// request only says so on the debug log.

#include <string>

#include "framework/core/ServiceBase.h"
#include "framework/services/INotificationService.h"
#include "framework/services/NotificationSettings.h"
#include "framework/services/PlatformInfo.h"

namespace norix {

class NotificationService final : public ServiceBase, public INotificationService {
public:
    // Loads "Norix/NotificationSettings".
    NotificationService();
    explicit NotificationService(PlatformInfo platform);

    void CreateNotification(const NotificationData& data) override;
    void CreateNotification(std::string_view title, std::string_view text, std::int32_t seconds,
                            std::string_view smallIcon, std::string_view largeIcon) override;

private:
    void NotSupported();

    const std::string _sourceSettings = "Norix/NotificationSettings";
    const NotificationSettings* _settings;
    PlatformInfo _platform;
};

}  // namespace norix
