#pragma once
// The social service: remembers whether the rate-us prompt was handled (for this run, and for
// good in the preferences) and opens the feedback mail and the store page through the system.

#include <string>

#include "framework/core/ServiceBase.h"
#include "framework/persistence/IPreferencesService.h"
#include "framework/services/ISocialService.h"
#include "framework/services/SocialSettings.h"

namespace norix {

class SocialService final : public ServiceBase, public ISocialService {
public:
    // Loads "Norix/SocialSettings".
    SocialService();

    void Inject() override;

    const std::vector<SocialData>& GetSocialData() const override { return _settings->SocialData; }
    bool TryOpen() const override { return !_isOpenedByThisSession && !_isOpenedByThisUser; }
    void SetOpenByThisSession() override { _isOpenedByThisSession = true; }
    void SetOpenByThisUser() override;
    bool OpenMail() override;
    bool OpenStore() override;
    std::string_view FeedbackAddress() const override { return _settings->FeedbackMail; }
    std::string_view StoreAddress() const override { return _settings->GooglePlayUrl; }

protected:
    void Init() override;

private:
    std::string UserKey() const { return _settings->PrefsKey + "_isOpenedByThisUser"; }

    const std::string _sourceSettings = "Norix/SocialSettings";
    const SocialSettings* _settings;
    IPreferencesService* _preferences = nullptr;
    bool _isOpenedByThisSession = false;
    bool _isOpenedByThisUser = false;
};

}  // namespace norix
