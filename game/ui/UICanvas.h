#pragma once
// The canvas of a scene's user interface, on the canvas template: every window is created
// below it, and it draws through the scene's UI camera.

#include "engine/core/Behaviour.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace game {

class UICanvas final : public engine::Behaviour {
public:
    void Awake() override;

    // Makes `camera` the canvas's rendering camera.
    void Construct(engine::Camera* camera);

    engine::ui::Canvas* GetCanvas() const { return _canvas; }

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
    }

private:
    engine::ui::Canvas* _canvas = nullptr;
};

}  // namespace game
