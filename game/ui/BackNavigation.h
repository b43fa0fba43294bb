#pragma once
// What "back" means on the scene's canvas: Escape, a phone's Back button or a game
// controller's Start. In a mission it opens the pause, resumes from it, or closes what was
// opened over it; losing the focus opens the pause as well. In the menu it closes the window
// opened over the main menu, and quits the game when there is none.

#include "engine/core/Behaviour.h"
#include "game/core/IDroneSpawnerService.h"
#include "game/core/IUIService.h"
#include "game/ui/IWindow.h"

namespace game {

class PauseWindow;

class BackNavigation final : public engine::Behaviour {
public:
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
    }

private:
    bool BackPressed();
    void Back();
    bool InMission() const;
    void OpenPause();
    // The open windows on this canvas, topmost first by their order among its children.
    IWindow* TopWindow() const;
    PauseWindow* OpenPauseWindow() const;

    IUIService* _ui = nullptr;
    IDroneSpawnerService* _droneSpawner = nullptr;
    bool _startWasDown = false;
};

}  // namespace game
