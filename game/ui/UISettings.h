#pragma once
// Settings of the UI service ("Services/UISettings"): the resources paths of the templates of
// the UI camera (carrying UICamera) and of the canvas (carrying UICanvas) every scene gets.

#include <string>

#include "engine/scene/Asset.h"

namespace game {

class UISettings final : public engine::Asset {
public:
    bool Debug = false;
    std::string _UICamera;
    std::string _UICanvas;

    template <class V>
    void Reflect(V& v) {
        v("Debug", Debug);
        v("_UICamera", _UICamera);
        v("_UICanvas", _UICanvas);
    }
};

}  // namespace game
