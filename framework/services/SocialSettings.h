#pragma once
// Settings of the social service ("Norix/SocialSettings"): the feedback mail, the store
// addresses and the social cards in display order. The authors set the real addresses.

#include <string>
#include <vector>

#include "engine/scene/Asset.h"
#include "framework/core/INorixSettings.h"
#include "framework/services/SocialData.h"

namespace norix {

class SocialSettings final : public engine::Asset, public INorixSettings {
public:
    bool Debug = false;
    std::string PrefsKey = "SocialSettings";
    std::string FeedbackMail = "feedback@example.com";
    std::string MailHeader = "Game Name Feedback";
    // The store page prefix; the authors append the game's application identifier.
    std::string GooglePlayUrl = "https://play.google.com/store/apps/details?id=";
    std::string AppStoreUrl = "https://apps.apple.com/app/";
    std::vector<norix::SocialData> SocialData;

    template <class V>
    void Reflect(V& v) {
        v("Debug", Debug);
        v("PrefsKey", PrefsKey);
        v("FeedbackMail", FeedbackMail);
        v("MailHeader", MailHeader);
        v("GooglePlayUrl", GooglePlayUrl);
        v("AppStoreUrl", AppStoreUrl);
        v("SocialData", SocialData);
    }
};

}  // namespace norix
