#pragma once
// Settings of the UI service ("Services/UISettings"): the resources paths of the templates of
// the UI camera (carrying UICamera) and of the canvas (carrying UICanvas) every scene gets, and
// of the one notice (carrying Toast) that lives across scenes.

#include <string>

#include "engine/scene/Asset.h"

namespace game {

class UISettings final : public engine::Asset {
public:
    bool Debug = false;
    std::string _UICamera;
    std::string _UICanvas;
    std::string _Toast;

    template <class V>
    void Reflect(V& v) {
        v("Debug", Debug);
        v("_UICamera", _UICamera);
        v("_UICanvas", _UICanvas);
        v("_Toast", _Toast);
    }
};

}  // namespace game
