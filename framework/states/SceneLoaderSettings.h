#pragma once
// Settings of the scene loader ("Norix/SceneLoaderSettings"): its debug switch and the
// resources path of the loading curtain's template ("Norix/LoadingCurtain").

#include <string>

#include "engine/scene/Asset.h"
#include "framework/core/INorixSettings.h"

namespace norix {

class SceneLoaderSettings final : public engine::Asset, public INorixSettings {
public:
    bool Debug = false;
    std::string LoadingCurtainPrefab;

    template <class V>
    void Reflect(V& v) {
        v("Debug", Debug);
        v("LoadingCurtainPrefab", LoadingCurtainPrefab);
    }
};

}  // namespace norix
