/*
 * Loads scenes through a routine on the coroutine runner and owns the curtain instance that hides
 * the change. Inject must fetch the runner before the first load, and Init creates the curtain.
 * Each load waits frame by frame and ends in one of two callbacks, success or failure. Handles of
 * unfinished loads are kept in _loads so that the destructor can stop them.
 */
#include "framework/states/SceneLoaderService.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "framework/core/ResourcesExtensions.h"
#include "framework/core/Service.h"

namespace norix {

SceneLoaderService::SceneLoaderService()
    : _settings(ResourcesExtensions::LoadResources<SceneLoaderSettings>(_sourceSettings)) {}

// The load routines use this object after each wait but run on the runner's host, so one left
// running would resume on a destroyed service.
SceneLoaderService::~SceneLoaderService() {
    for (const CoroutineHandle& load : _loads) {
        load.Handle().Stop();
    }
}

void SceneLoaderService::Inject() {
    _coroutineRunner = GetService<ICoroutineRunnerService>();
}

void SceneLoaderService::CheckSettings() {
    if (CurtainTemplate() == nullptr) {
        Error("'LoadingCurtainPrefab' cannot be null or empty. Correct the settings file '" +
              std::string(_sourceSettings) + "'");
    }
}

void SceneLoaderService::Init() {
    const engine::GameObject* curtainTemplate = CurtainTemplate();
    if (curtainTemplate == nullptr) {
        return;  // reported by CheckSettings: the application has no curtain
    }
    engine::GameObject& curtain = engine::Instantiate(*curtainTemplate);
    if (auto* component = curtain.GetComponentInChildren<ILoadingCurtain>(true)) {
        // ILoadingCurtain is not an engine object by itself, so the Ref also gets the component as
        // engine::Object. The reference cast throws if the component is not one.
        _loadingCurtain =
            engine::Ref<ILoadingCurtain>(component, dynamic_cast<engine::Object&>(*component));
    }
}

const engine::GameObject* SceneLoaderService::CurtainTemplate() const {
    // The order matters: the settings are tested before their field is read, and HasCurrent before
    // Current is called below.
    if (_settings == nullptr || _settings->LoadingCurtainPrefab.empty() ||
        !engine::Resources::HasCurrent()) {
        return nullptr;
    }
    return engine::Resources::Current().LoadPrefab(_settings->LoadingCurtainPrefab);
}

void SceneLoaderService::LoadSceneAsync(std::string_view sceneName,
                                        std::string_view defaultSceneName,
                                        std::function<void()> onLoaded,
                                        std::function<void()> onFailed) {
    if (_coroutineRunner == nullptr) {
        return;  // Inject reported the missing runner
    }
    // Drops the finished loads first, so the list does not grow with every scene change.
    std::erase_if(_loads, [](const CoroutineHandle& load) { return !load.IsRunning(); });
    CoroutineHandle load = _coroutineRunner->StartCoroutine(
        LoadScene(std::string(sceneName), std::string(defaultSceneName), std::move(onLoaded),
                  std::move(onFailed)),
        "LoadScene");
    // The routine runs up to its first wait inside StartCoroutine, so it may already be over here,
    // with its callback called.
    if (load.IsRunning()) {
        _loads.push_back(std::move(load));
    }
}

engine::Routine SceneLoaderService::LoadScene(std::string sceneName, std::string defaultSceneName,
                                              std::function<void()> onLoaded,
                                              std::function<void()> onFailed) {
    if (IsDebug()) {
        Debug("'" + sceneName + "' scene try to load");
    }
    engine::SceneManager& scenes = engine::SceneManager::Current();
    engine::SceneLoadOperation operation;
    // The default is tried only for a name that does not exist; a load that starts and then fails
    // goes straight to onFailed.
    if (scenes.SceneExists(sceneName)) {
        operation = scenes.LoadSceneAsync(sceneName);
    } else {
        Error("'" + sceneName + "' scene not found. Load default scene '" + defaultSceneName + "'");
        // No default is no second attempt, and no second error line about an empty name.
        if (!defaultSceneName.empty()) {
            operation = scenes.LoadSceneAsync(defaultSceneName);
        }
    }
    if (operation.IsValid()) {
        while (!operation.IsDone()) {
            co_await engine::NextFrame{};
        }
    }
    // With an unknown scene and an empty default, the operation was never assigned, the wait above
    // is skipped and onFailed runs before LoadSceneAsync returns.
    if (!operation.IsValid() || operation.HasFailed()) {
        if (onFailed) {
            onFailed();  // the engine has said why
        }
        co_return;
    }
    if (IsDebug()) {
        Debug("'" + sceneName + "' scene loaded");
    }
    if (onLoaded) {
        onLoaded();
    }
}

}  // namespace norix
