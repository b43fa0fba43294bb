#pragma once
// As LocalizedText, with the choice of showing the translation in upper case (full Unicode
// mapping, Cyrillic included), also when it is the quoted key of a missing translation.

#include <string>

#include "engine/core/Event.h"
#include "engine/ui/Text.h"
#include "framework/core/MonoNorix.h"
#include "framework/services/ILocalizationService.h"

namespace norix {

class LocalizedTextLegacy final : public MonoNorix {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    template <class V>
    void Reflect(V& v) {
        MonoNorix::Reflect(v);
        v("_key", _key);
        v("_isUpper", _isUpper);
    }

private:
    void OnLocalizationUpdate();

    std::string _key;
    bool _isUpper = false;
    ILocalizationService* _localization = nullptr;
    engine::ui::Text* _text = nullptr;
    engine::Subscription _subscription;
};

}  // namespace norix
