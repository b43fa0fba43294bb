/*
 * Passes the button press on to the mission service as EndMission(true), and does nothing when
 * Awake found no such service.
 */
#include "game/ui/MissionAccomplishedWindow.h"

#include "engine/core/TypeRegistry.h"

namespace game {

ENGINE_REGISTER_TYPE(MissionAccomplishedWindow);

void MissionAccomplishedWindow::Awake() {
    WindowBase::Awake();
    _mission = GetService<IMissionService>();
}

void MissionAccomplishedWindow::EndMission() {
    if (_mission != nullptr) {
        _mission->EndMission(true);
    }
}

}  // namespace game
