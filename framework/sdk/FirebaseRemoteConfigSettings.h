#pragma once
// Settings of the remote configuration service ("Norix/FirebaseRemoteConfigSettings").

#include "engine/scene/Asset.h"
#include "framework/core/INorixSettings.h"

namespace norix {

class FirebaseRemoteConfigSettings final : public engine::Asset, public INorixSettings {
public:
    bool Debug = false;

    template <class V>
    void Reflect(V& v) {
        v("Debug", Debug);
    }
};

}  // namespace norix
