#include "game/ui/PauseWindow.h"

#include "engine/audio/AudioModule.h"
#include "engine/core/Time.h"
#include "engine/runtime/Engine.h"

namespace game {

void PauseWindow::Awake() {
    WindowBase::Awake();
    _mission = GetService<IMissionService>();
}

void PauseWindow::Construct() {
    if (!_clockStopped) {
        _timeScale = engine::Time::TimeScale();
        engine::Time::SetTimeScale(0.0f);
        _clockStopped = true;
        HoldWorldSounds(true);
    }
}

void PauseWindow::OnDestroy() {
    // Also when the scene goes: the curtain's fade and the next scene run on the game clock.
    if (_clockStopped) {
        engine::Time::SetTimeScale(_timeScale);
        _clockStopped = false;
        HoldWorldSounds(false);
    }
}

void PauseWindow::HoldWorldSounds(bool held) {
    // A motor humming on under the pause would say the game still runs.
    if (engine::AudioModule* audio = engine::AudioModule::Current()) {
        audio->SetPaused(held);
    }
}

void PauseWindow::Resume() {
    Close();
}

void PauseWindow::DroneSetup() {
    // Opened later, so drawn on top; closing it shows the pause again.
    if (_ui != nullptr) {
        _ui->CreateWindow(WindowId::DroneSetupWindow);
    }
}

void PauseWindow::EndMission() {
    if (_ui == nullptr || _mission == nullptr) {
        return;
    }
    IMissionService* mission = _mission;
    // No interstitial after a pause: the player asked to leave, not to watch an ad.
    _ui->CreateWindow(WindowId::ConfirmWindow, [mission] { mission->EndMission(false); });
}

void PauseWindow::QuitGame() {
    // The run shuts down after this frame; the progress is saved as the services go.
    engine::Engine::RequestQuit();
}

}  // namespace game
