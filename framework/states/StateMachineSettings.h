#pragma once
// Settings of the state machine service ("Norix/StateMachineSettings"): its debug switch.

#include "engine/scene/Asset.h"
#include "framework/core/INorixSettings.h"

namespace norix {

class StateMachineSettings final : public engine::Asset, public INorixSettings {
public:
    bool Debug = false;

    template <class V>
    void Reflect(V& v) {
        v("Debug", Debug);
    }
};

}  // namespace norix
