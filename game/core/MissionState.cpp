/*
 * Enter hands the scene loader two callbacks, and the rest of the work happens in whichever one
 * runs, OnLoaded or OnLoadFailed. Project services are fetched once in the constructor, but the
 * two spawners are looked up on every load because they belong to the loaded scene. Each pointer
 * is checked before use, so a null one skips its own step and the others still run.
 */
#include "game/core/MissionState.h"

#include "framework/core/StringExtensions.h"
#include "game/core/SoundSources.h"
#include "game/core/StartMissionData.h"

namespace game {

// _loadingCurtain is built from _sceneLoader, so _sceneLoader must stay declared before it in the
// class.
MissionState::MissionState()
    : _ui(GetService<IUIService>()),
      _sceneLoader(GetService<norix::ISceneLoaderService>()),
      _loadingCurtain(_sceneLoader != nullptr ? _sceneLoader->LoadingCurtain() : nullptr),
      _appMetrica(GetService<norix::IAppMetricaService>()),
      _mission(GetService<IMissionService>()),
      _gameDifficulty(GetService<IGameDifficultyService>()) {}

void MissionState::Enter(std::string_view sceneName, std::string_view defaultSceneName) {
    ShowCurtain();
    if (_sceneLoader != nullptr) {
        // Both callbacks capture a bare this, so the state must outlive the load.
        _sceneLoader->LoadSceneAsync(
            sceneName, defaultSceneName, [this] { OnLoaded(); }, [this] { OnLoadFailed(); });
    }
}

void MissionState::Exit() {
    ShowCurtain();
}

void MissionState::OnLoaded() {
    if (_appMetrica != nullptr && _mission != nullptr && _gameDifficulty != nullptr) {
        const StartMissionData data{
            norix::StringExtensions::ToText(_mission->GetMissionId()),
            norix::StringExtensions::ToText(_gameDifficulty->GetGameDifficultyId())};
        _appMetrica->SendEvent(data);
    }
    if (_ui != nullptr) {
        _ui->UISceneSetup();
    }
    PlaySceneMusic("Audio/Music/MissionAmbience", 0.5f);
    // Registered by the scene's own bootstrap while it loaded.
    _droneSpawner = GetService<IDroneSpawnerService>();
    _enemySpawner = GetService<IEnemySpawnerService>();
    if (_droneSpawner != nullptr) {
        _droneSpawner->SpawnScoutDrone();
    }
    if (_enemySpawner != nullptr) {
        _enemySpawner->SpawnEnemies();
    }
    if (_loadingCurtain != nullptr) {
        _loadingCurtain->Hide();
    }
}

void MissionState::OnLoadFailed() {
    // The curtain is up over a scene the player left: take them back to the menu and say why.
    if (_mission != nullptr) {
        // False asks for no advertisement, since no mission was played.
        _mission->EndMission(false);
    }
    // A toast stays up across scene changes, so the return to the menu does not cut it short.
    if (_ui != nullptr) {
        _ui->ShowToast("SceneNotAvailable");
    }
}

void MissionState::ShowCurtain() {
    if (_loadingCurtain != nullptr) {
        _loadingCurtain->Show();
    }
}

}  // namespace game
