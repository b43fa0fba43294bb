#pragma once
// Settings of the notification service ("Norix/NotificationSettings"): the group and channel a
// notification back end would register, and the notifications on offer.

#include <string>
#include <vector>

#include "engine/scene/Asset.h"
#include "framework/core/INorixSettings.h"
#include "framework/services/NotificationData.h"

namespace norix {

class NotificationSettings final : public engine::Asset, public INorixSettings {
public:
    bool Debug = false;
    std::string GroupId = "Main";
    std::string GroupName = "Main Notification";
    std::string GroupDescription = "Main Description";
    std::string ChannelId = "ChannelId";
    std::string ChannelName = "ChannelName";
    std::string ChannelDescription = "ChannelDescription";
    std::vector<norix::NotificationData> NotificationData;

    template <class V>
    void Reflect(V& v) {
        v("Debug", Debug);
        v("GroupId", GroupId);
        v("GroupName", GroupName);
        v("GroupDescription", GroupDescription);
        v("ChannelId", ChannelId);
        v("ChannelName", ChannelName);
        v("ChannelDescription", ChannelDescription);
        v("NotificationData", NotificationData);
    }
};

}  // namespace norix
