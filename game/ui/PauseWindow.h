#pragma once
// The pause over a mission: the game clock stands still from the moment it opens until it is
// gone (closed, or left with its scene), while the UI stays live. It offers to resume, to open
// the drone set-up over it, to end the mission (after a question) and to quit the game.

#include "game/core/IMissionService.h"
#include "game/ui/WindowBase.h"

namespace game {

class PauseWindow final : public WindowBase {
public:
    void Construct() override;
    // A callback has no use here; the clock stops all the same.
    void Construct(std::function<void()> /*action*/) override { Construct(); }

    // Bound to the buttons.
    void Resume();
    void DroneSetup();
    void EndMission();
    void QuitGame();

    template <class V>
    void Reflect(V& v) {
        WindowBase::Reflect(v);
        v.Method("Resume", &PauseWindow::Resume);
        v.Method("DroneSetup", &PauseWindow::DroneSetup);
        v.Method("EndMission", &PauseWindow::EndMission);
        v.Method("QuitGame", &PauseWindow::QuitGame);
    }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static void HoldWorldSounds(bool held);
    IMissionService* _mission = nullptr;
    bool _clockStopped = false;
    float _timeScale = 1.0f;
};

}  // namespace game
