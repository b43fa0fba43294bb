#pragma once
// One local notification: translation keys of its title and text, its delay and its icons.

#include <cstdint>
#include <string>

namespace norix {

struct NotificationData {
    std::string TitleKey;
    std::string TextKey;
    std::int32_t Seconds = 0;
    std::string SmallIcon;
    std::string LargeIcon;

    template <class V>
    void Reflect(V& v) {
        v("TitleKey", TitleKey);
        v("TextKey", TextKey);
        v("Seconds", Seconds);
        v("SmallIcon", SmallIcon);
        v("LargeIcon", LargeIcon);
    }
};

}  // namespace norix
