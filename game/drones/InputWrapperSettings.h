#pragma once
// Settings of the flight input ("Services/InputWrapperSettings"): the input-action set of the
// flight controls, enabled as a whole while a mission scene runs, and its four float actions.

#include "engine/input/InputActionRef.h"
#include "engine/input/InputActionSetRef.h"
#include "engine/scene/Asset.h"

namespace game {

class InputWrapperSettings final : public engine::Asset {
public:
    bool Debug = false;
    engine::InputActionSetRef InputActionAsset;
    engine::InputActionRef InputThrottle;
    engine::InputActionRef InputYaw;
    engine::InputActionRef InputPitch;
    engine::InputActionRef InputRoll;

    template <class V>
    void Reflect(V& v) {
        v("Debug", Debug);
        v("InputActionAsset", InputActionAsset);
        v("InputThrottle", InputThrottle);
        v("InputYaw", InputYaw);
        v("InputPitch", InputPitch);
        v("InputRoll", InputRoll);
    }
};

}  // namespace game
