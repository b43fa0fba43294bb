/*
 * Chooses the settings at construction, then answers the prompt and link calls from them. Inject
 * has to run before Init, because Init reads the stored flag through the preferences that Inject
 * fetches.
 */
#include "framework/services/SocialService.h"

#include <memory>

#include "framework/core/ResourcesExtensions.h"
#include "framework/core/Service.h"
#include "framework/services/UrlExtensions.h"

namespace norix {

namespace {

const SocialSettings& Defaults() {
    static const SocialSettings defaults;
    return defaults;
}

}  // namespace

SocialService::SocialService()
    : _settings(ResourcesExtensions::LoadResources<SocialSettings>(_sourceSettings)) {
    // The inline getters in the header dereference _settings unchecked, so it must never stay
    // null.
    if (_settings == nullptr) {
        _settings = &Defaults();
    }
}

void SocialService::Inject() {
    _preferences = GetService<IPreferencesService>();
}

void SocialService::Init() {
    _isOpenedByThisUser = _preferences != nullptr && _preferences->LoadBool(UserKey(), false);
}

void SocialService::SetOpenByThisUser() {
    // Set before the save, so TryOpen answers false for the rest of the run even without a
    // preferences service.
    _isOpenedByThisUser = true;
    if (_preferences != nullptr) {
        _preferences->SaveBool(UserKey(), true);
    }
}

bool SocialService::OpenMail() {
    const bool opened =
        UrlExtensions::OpenEmailClient(_settings->FeedbackMail, _settings->MailHeader, {});
    Debug("Open mail", _settings->Debug);
    return opened;
}

bool SocialService::OpenStore() {
    const bool opened = UrlExtensions::OpenURL(_settings->GooglePlayUrl);
    Debug("Open google play", _settings->Debug);
    return opened;
}

}  // namespace norix
