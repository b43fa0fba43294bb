#pragma once
// Settings of the factory service ("Norix/FactorySettings"): its debug switch.

#include "engine/scene/Asset.h"
#include "framework/core/INorixSettings.h"

namespace norix {

class FactorySettings final : public engine::Asset, public INorixSettings {
public:
    bool Debug = false;

    template <class V>
    void Reflect(V& v) {
        v("Debug", Debug);
    }
};

}  // namespace norix
