/*
 * Finds the canvas on its own object in Awake and gives it a camera in Construct, which does
 * nothing if no canvas was found.
 */
#include "game/ui/UICanvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace game {

ENGINE_REGISTER_TYPE(UICanvas);

void UICanvas::Awake() {
    _canvas = GetComponent<engine::ui::Canvas>();
}

void UICanvas::Construct(engine::Camera* camera) {
    if (_canvas != nullptr) {
        _canvas->SetWorldCamera(camera);
    }
}

}  // namespace game
