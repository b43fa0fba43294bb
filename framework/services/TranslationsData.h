#pragma once
// A language on offer and its translation file, as the resources path without extension
// ("Translations/Russian"); an empty path means no file was assigned.

#include <string>

#include "framework/services/LanguageId.h"

namespace norix {

struct TranslationsData {
    LanguageId SystemLanguage = LanguageId::English;
    std::string TextAsset;

    template <class V>
    void Reflect(V& v) {
        v("SystemLanguage", SystemLanguage);
        v("TextAsset", TextAsset);
    }
};

}  // namespace norix
