#pragma once
// The translation key of one unit's label.

#include <string>

#include "framework/services/FormatTime.h"

namespace norix {

struct FormatLocalizationData {
    FormatTime Type = FormatTime::Seconds;
    std::string Key;

    template <class V>
    void Reflect(V& v) {
        v("Type", Type);
        v("Key", Key);
    }
};

}  // namespace norix
