#pragma once
// A translation file: {"Localization": [{"Key": ..., "Value": ...}, ...]}, entries in file
// order. Other fields of the file are ignored.

#include <vector>

#include "framework/services/LocalizationData.h"

namespace norix {

struct LocalizationDictionaryData {
    std::vector<LocalizationData> Localization;

    template <class V>
    void Reflect(V& v) {
        v("Localization", Localization);
    }
};

}  // namespace norix
