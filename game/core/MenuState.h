#pragma once
// The menu state: loads the menu scene behind the loading curtain, brings the mission cards'
// battlefield pictures up to date, gives it its UI and the main menu window, then lifts the
// curtain. When the menu cannot load, the curtain lifts over what stayed and a notice says so.

#include <string_view>

#include "framework/core/NetNorix.h"
#include "framework/states/ILoadingCurtain.h"
#include "framework/states/ISceneLoaderService.h"
#include "framework/states/IState.h"
#include "game/core/IUIService.h"

namespace game {

class MenuState final : public norix::NetNorix, public norix::IState {
public:
    // Fetches the project services: construct it once they are set up.
    MenuState();

    void Enter(std::string_view sceneName, std::string_view defaultSceneName) override;
    void Exit() override;

private:
    void OnLoaded();
    void ShowMenu();
    void OnLoadFailed();
    void ShowCurtain();

    IUIService* const _ui;
    norix::ISceneLoaderService* const _sceneLoader;
    norix::ILoadingCurtain* const _loadingCurtain;
};

}  // namespace game
