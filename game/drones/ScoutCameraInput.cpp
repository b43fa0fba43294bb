/*
 * Passes a drag's movement on to the stored callback; until Construct has set one, drags are
 * ignored.
 */
#include "game/drones/ScoutCameraInput.h"

#include "engine/core/TypeRegistry.h"

namespace game {

ENGINE_REGISTER_TYPE(ScoutCameraInput);

void ScoutCameraInput::OnDrag(const engine::ui::PointerEventData& eventData) {
    if (_rotate) {
        _rotate(eventData.delta.x, eventData.delta.y);
    }
}

}  // namespace game
