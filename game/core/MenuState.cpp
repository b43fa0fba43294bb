#include "game/core/MenuState.h"

#include "game/core/IMissionService.h"
#include "game/core/SoundSources.h"
#include "game/core/WindowId.h"
#include "game/ui/MissionCardPictures.h"

namespace game {

MenuState::MenuState()
    : _ui(GetService<IUIService>()),
      _sceneLoader(GetService<norix::ISceneLoaderService>()),
      _loadingCurtain(_sceneLoader != nullptr ? _sceneLoader->LoadingCurtain() : nullptr) {}

void MenuState::Enter(std::string_view sceneName, std::string_view defaultSceneName) {
    ShowCurtain();
    if (_sceneLoader != nullptr) {
        _sceneLoader->LoadSceneAsync(
            sceneName, defaultSceneName, [this] { OnLoaded(); }, [this] { OnLoadFailed(); });
    }
}

void MenuState::Exit() {
    ShowCurtain();
}

void MenuState::OnLoaded() {
    // The cards' battlefield pictures are taken while the curtain still hides the menu.
    MissionCardPictures::Prepare(GetService<IMissionService>(), [this] { ShowMenu(); });
}

void MenuState::ShowMenu() {
    if (_ui != nullptr) {
        _ui->UISceneSetup();
        _ui->CreateWindow(WindowId::MenuWindow, {});
    }
    PlaySceneMusic("Audio/Music/MenuTheme", 0.6f);
    if (_loadingCurtain != nullptr) {
        _loadingCurtain->Hide();
    }
}

void MenuState::OnLoadFailed() {
    // Nowhere better to go: lift the curtain over the scene that stayed and say what happened.
    if (_loadingCurtain != nullptr) {
        _loadingCurtain->Hide();
    }
    if (_ui != nullptr) {
        _ui->ShowToast("SceneLoadFailed");
    }
}

void MenuState::ShowCurtain() {
    if (_loadingCurtain != nullptr) {
        _loadingCurtain->Show();
    }
}

}  // namespace game
