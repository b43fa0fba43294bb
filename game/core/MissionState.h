#pragma once
// The mission state: loads a mission scene behind the loading curtain, reports the start of the
// mission, gives the scene its UI, brings in the scout drone and then the enemies (each enemy
// registers with the scout drone), then lifts the curtain. A mission scene that cannot load
// takes the player back to the menu with a notice.

#include <string_view>

#include "framework/core/NetNorix.h"
#include "framework/sdk/IAppMetricaService.h"
#include "framework/states/ILoadingCurtain.h"
#include "framework/states/ISceneLoaderService.h"
#include "framework/states/IState.h"
#include "game/core/IDroneSpawnerService.h"
#include "game/core/IEnemySpawnerService.h"
#include "game/core/IGameDifficultyService.h"
#include "game/core/IMissionService.h"
#include "game/core/IUIService.h"

namespace game {

class MissionState final : public norix::NetNorix, public norix::IState {
public:
    // Fetches the project services: construct it once they are set up.
    MissionState();

    void Enter(std::string_view sceneName, std::string_view defaultSceneName) override;
    void Exit() override;

private:
    void OnLoaded();
    void OnLoadFailed();
    void ShowCurtain();

    IUIService* const _ui;
    norix::ISceneLoaderService* const _sceneLoader;
    norix::ILoadingCurtain* const _loadingCurtain;
    norix::IAppMetricaService* const _appMetrica;
    IMissionService* const _mission;
    IGameDifficultyService* const _gameDifficulty;
    // Scene services of the loaded mission scene.
    IDroneSpawnerService* _droneSpawner = nullptr;
    IEnemySpawnerService* _enemySpawner = nullptr;
};

}  // namespace game
