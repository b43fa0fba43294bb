#include "game/ui/MissionAccomplishedWindow.h"

namespace game {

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
