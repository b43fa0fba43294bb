#pragma once
// Shows the translation of a fixed key in the text label on its object and follows language
// changes while it is enabled. Without the localization service the label keeps the text it
// was authored with.

#include <string>

#include "engine/core/Event.h"
#include "engine/ui/Text.h"
#include "framework/core/MonoNorix.h"
#include "framework/services/ILocalizationService.h"

namespace norix {

class LocalizedText final : public MonoNorix {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    template <class V>
    void Reflect(V& v) {
        MonoNorix::Reflect(v);
        v("_key", _key);
    }

private:
    void OnLocalizationUpdate();

    std::string _key;
    ILocalizationService* _localization = nullptr;
    engine::ui::Text* _text = nullptr;
    engine::Subscription _subscription;
};

}  // namespace norix
