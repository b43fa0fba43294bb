/*
 * Two ways to request a local notification: one NotificationData record, whose title and text are
 * translation keys, or title, text, delay in seconds and both icons passed one by one.
 */
#pragma once
// Scheduling of local notifications.

#include <cstdint>
#include <string_view>

#include "framework/core/INorixService.h"
#include "framework/services/NotificationData.h"

namespace norix {

class INotificationService : public virtual INorixService {
public:
    virtual void CreateNotification(const NotificationData& data) = 0;
    virtual void CreateNotification(std::string_view title, std::string_view text,
                                    std::int32_t seconds, std::string_view smallIcon,
                                    std::string_view largeIcon) = 0;
};

}  // namespace norix
