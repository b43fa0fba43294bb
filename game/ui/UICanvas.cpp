/*
 * Fetches its canvas in Awake; a Construct before that would have no effect.
 */
#include "game/ui/UICanvas.h"

#include "engine/core/GameObject.h"

namespace game {

void UICanvas::Awake() {
    _canvas = GetComponent<engine::ui::Canvas>();
}

void UICanvas::Construct(engine::Camera* camera) {
    if (_canvas != nullptr) {
        _canvas->SetWorldCamera(camera);
    }
}

}  // namespace game
