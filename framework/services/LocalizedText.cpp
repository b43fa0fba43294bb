/*
 * Awake looks up the service and the label once, and the later methods work on those two pointers.
 * OnEnable writes the text and then subscribes, and OnDisable ends that subscription, so language
 * changes arrive only in between.
 */
#include "framework/services/LocalizedText.h"

#include "engine/core/GameObject.h"
#include "framework/services/LocalizationExtensions.h"

namespace norix {

void LocalizedText::Awake() {
    _localization = GetService<ILocalizationService>();
    _text = GetComponent<engine::ui::Text>();
}

void LocalizedText::OnEnable() {
    if (_localization == nullptr) {
        return;
    }
    // A language change while disabled is picked up here.
    if (_text != nullptr) {
        _text->SetText(LocalizationExtensions::ToLocalization(_key));
    }
    _subscription =
        _localization->OnLocalizationUpdate().Subscribe([this] { OnLocalizationUpdate(); });
}

void LocalizedText::OnDisable() {
    // Without the service OnEnable left before subscribing.
    if (_localization != nullptr) {
        _subscription.Reset();
    }
}

void LocalizedText::OnLocalizationUpdate() {
    if (_text != nullptr) {
        _text->SetText(_localization->GetTranslation(_key));
    }
}

}  // namespace norix
