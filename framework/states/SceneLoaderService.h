#pragma once
// The scene loader: loads a scene by name through the routine runner, polling the engine's
// load once per frame, and falls back to a default scene when the name is not in the build.
// Its Init creates the loading curtain from the template its settings name.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/core/ServiceBase.h"
#include "framework/states/CoroutineHandle.h"
#include "framework/states/ICoroutineRunnerService.h"
#include "framework/states/ISceneLoaderService.h"
#include "framework/states/SceneLoaderSettings.h"

namespace norix {

class SceneLoaderService final : public ServiceBase, public ISceneLoaderService {
public:
    // Loads "Norix/SceneLoaderSettings".
    SceneLoaderService();
    // Loads still polling would otherwise resume on a service that is gone.
    ~SceneLoaderService() override;

    void Inject() override;
    void CheckSettings() override;

    ILoadingCurtain* LoadingCurtain() const override { return _loadingCurtain.Get(); }
    void LoadSceneAsync(std::string_view sceneName, std::string_view defaultSceneName,
                        std::function<void()> onLoaded = {},
                        std::function<void()> onFailed = {}) override;

protected:
    void Init() override;

private:
    bool IsDebug() const { return _settings != nullptr && _settings->Debug; }
    // Null when the settings name no template or the path holds none.
    const engine::GameObject* CurtainTemplate() const;
    engine::Routine LoadScene(std::string sceneName, std::string defaultSceneName,
                              std::function<void()> onLoaded, std::function<void()> onFailed);

    std::string_view _sourceSettings = "Norix/SceneLoaderSettings";
    const SceneLoaderSettings* _settings = nullptr;
    ICoroutineRunnerService* _coroutineRunner = nullptr;
    engine::Ref<ILoadingCurtain> _loadingCurtain;
    std::vector<CoroutineHandle> _loads;
};

}  // namespace norix
