#pragma once
// Settings of the localization service ("Norix/LocalizationSettings"): where the chosen language
// is stored, the default language and its translation file, and the languages on offer in
// priority order. Translation files are resources paths without extension.

#include <string>
#include <vector>

#include "engine/scene/Asset.h"
#include "framework/core/INorixSettings.h"
#include "framework/services/LanguageId.h"
#include "framework/services/TranslationsData.h"

namespace norix {

class LocalizationSettings final : public engine::Asset, public INorixSettings {
public:
    bool Debug = false;
    std::string PrefsKey = "LocalizationSettings";
    LanguageId DefaultSystemLanguage = LanguageId::English;
    std::string DefaultTextAsset;
    std::vector<norix::TranslationsData> TranslationsData;

    template <class V>
    void Reflect(V& v) {
        v("Debug", Debug);
        v("PrefsKey", PrefsKey);
        v("DefaultSystemLanguage", DefaultSystemLanguage);
        v("DefaultTextAsset", DefaultTextAsset);
        v("TranslationsData", TranslationsData);
    }
};

}  // namespace norix
