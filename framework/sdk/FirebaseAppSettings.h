#pragma once
// Settings of the remote-configuration SDK's application service
// ("Norix/FirebaseAppSettings").

#include "engine/scene/Asset.h"
#include "framework/core/INorixSettings.h"

namespace norix {

class FirebaseAppSettings final : public engine::Asset, public INorixSettings {
public:
    bool Debug = false;

    template <class V>
    void Reflect(V& v) {
        v("Debug", Debug);
    }
};

}  // namespace norix
