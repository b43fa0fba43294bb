#pragma once
// One entry of a translation file: a case-sensitive key and its text, which may hold
// composite-format placeholders ("{0}", "{1:0.0}").

#include <string>

namespace norix {

struct LocalizationData {
    std::string Key;
    std::string Value;

    template <class V>
    void Reflect(V& v) {
        v("Key", Key);
        v("Value", Value);
    }
};

}  // namespace norix
