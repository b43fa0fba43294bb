/*
 * Plays a sound on opening and ends the mission on request.
 */
#include "game/ui/MissionAccomplishedWindow.h"

#include "engine/core/GameObject.h"
#include "game/core/SoundSources.h"

namespace game {

void MissionAccomplishedWindow::Awake() {
    WindowBase::Awake();
    _mission = GetService<IMissionService>();
    // Sting is virtual, so a derived window changes the sound without replacing Awake.
    PlayInterfaceSound(GetGameObject(), Sting());
}

void MissionAccomplishedWindow::EndMission() {
    if (_mission != nullptr) {
        _mission->EndMission(true);
    }
}

}  // namespace game
