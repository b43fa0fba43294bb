#pragma once
// Settings of the numbers service ("Norix/NumbersSettings"): the suffixes of the first powers of
// a thousand and the letters of the two-letter suffixes after them.

#include <string>
#include <vector>

#include "engine/scene/Asset.h"
#include "framework/core/INorixSettings.h"

namespace norix {

class NumbersSettings final : public engine::Asset, public INorixSettings {
public:
    bool Debug = false;
    std::vector<std::string> Names{"", "K", "M", "B", "T"};
    std::vector<std::string> Alphabet{"a", "b", "c", "d", "e", "f", "g", "h", "i",
                                      "j", "k", "l", "m", "n", "o", "p", "q", "r",
                                      "s", "t", "u", "v", "w", "x", "y", "z"};

    template <class V>
    void Reflect(V& v) {
        v("Debug", Debug);
        v("Names", Names);
        v("Alphabet", Alphabet);
    }
};

}  // namespace norix
