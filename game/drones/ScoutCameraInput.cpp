/*
 * Forwards drag deltas to a callback; drags before Construct are ignored.
 */
#include "game/drones/ScoutCameraInput.h"

namespace game {

void ScoutCameraInput::OnDrag(const engine::ui::PointerEventData& eventData) {
    if (_rotate) {
        _rotate(eventData.delta.x, eventData.delta.y);
    }
}

}  // namespace game
