#include "framework/services/LocalizedTextLegacy.h"

#include "engine/core/GameObject.h"
#include "framework/services/TextCase.h"

namespace norix {

void LocalizedTextLegacy::Awake() {
    _localization = GetService<ILocalizationService>();
    _text = GetComponent<engine::ui::Text>();
}

void LocalizedTextLegacy::OnEnable() {
    if (_localization == nullptr) {
        return;
    }
    // Through the same handler as a language change, so the upper case holds from the start.
    OnLocalizationUpdate();
    _subscription =
        _localization->OnLocalizationUpdate().Subscribe([this] { OnLocalizationUpdate(); });
}

void LocalizedTextLegacy::OnDisable() {
    if (_localization != nullptr) {
        _subscription.Reset();
    }
}

void LocalizedTextLegacy::OnLocalizationUpdate() {
    if (_text == nullptr) {
        return;
    }
    // Not const, so the unchanged text can be moved out. With _isUpper set, a missing key "play"
    // shows as 'PLAY'.
    std::string translation = _localization->GetTranslation(_key);
    _text->SetText(_isUpper ? TextCase::ToUpper(translation) : std::move(translation));
}

}  // namespace norix
