#pragma once
// One social card of the about page: where it leads, its icon (a resources path) and the
// address it opens.

#include <string>

#include "framework/services/SocialId.h"

namespace norix {

struct SocialData {
    norix::SocialId SocialId = norix::SocialId::None;
    std::string Icon;
    std::string Url;

    template <class V>
    void Reflect(V& v) {
        v("SocialId", SocialId);
        v("Icon", Icon);
        v("Url", Url);
    }
};

}  // namespace norix
