/*
 * Wires the game together at start-up. The two register methods hand the container the save/load
 * service and the game services, which later code looks up by interface. PostAwake then applies
 * the advertising interval, adds the states to the state machine and picks the way in: straight
 * into a mission when the run was launched in a mission's scene, otherwise the menu. The interval
 * comes from the remote configuration, with the serialized value as the fallback.
 */
#include "game/core/ProjectBehaviour.h"

#include <memory>
#include <string>
#include <typeinfo>

#include <fmt/format.h>

#include "engine/scene/SceneManager.h"
#include "engine/sdk/SdkModule.h"
#include "framework/core/StringExtensions.h"
#include "framework/persistence/SaveLoadService.h"
#include "framework/sdk/IFirebaseRemoteConfigService.h"
#include "framework/states/IStateMachineService.h"
#include "game/core/MenuState.h"
#include "game/core/MissionState.h"
#include "game/core/ProgressData.h"
#include "game/replay/SortieReplayService.h"
#include "game/services/ControllerService.h"
#include "game/services/DroneSetupService.h"
#include "game/services/GameDifficultyService.h"
#include "game/services/MissionService.h"
#include "game/services/QualityService.h"
#include "game/services/StatisticsService.h"
#include "game/ui/UIService.h"

namespace game {

void ProjectBehaviour::RegisterSaveLoadService() {
    RegisterService<norix::ISaveLoadService<ProgressData>>(
        std::make_unique<norix::SaveLoadService<ProgressData>>());
}

void ProjectBehaviour::RegisterGameServices() {
    // The key is the interface, not the class: PostAwake finds the mission and difficulty services
    // by these same types.
    RegisterService<IDroneSetupService>(std::make_unique<DroneSetupService>());
    RegisterService<IUIService>(std::make_unique<UIService>());
    RegisterService<IStatisticsService>(std::make_unique<StatisticsService>());
    RegisterService<IMissionService>(std::make_unique<MissionService>());
    RegisterService<IGameDifficultyService>(std::make_unique<GameDifficultyService>());
    RegisterService<ISortieReplayService>(std::make_unique<SortieReplayService>());
    RegisterService<IQualityService>(std::make_unique<QualityService>());
    RegisterService<IControllerService>(std::make_unique<ControllerService>());
}

void ProjectBehaviour::PostAwake() {
    // Runs ahead of the state machine look-up, so the interval is applied even if that look-up
    // fails and the method returns early.
    CheckRemoteConfigAndApply();
    auto* stateMachine = GetService<norix::IStateMachineService>();
    if (stateMachine == nullptr) {
        return;  // reported by the container
    }
    // Both states are added before the mission launch and the menu entry below, which need them in
    // place.
    stateMachine->AddState(typeid(MenuState), std::make_unique<MenuState>());
    stateMachine->AddState(typeid(MissionState), std::make_unique<MissionState>());
    // A run started in a mission's scene came through here for the project services first.
    const std::string& launch = engine::SceneManager::Current().LaunchScene();
    auto* mission = GetService<IMissionService>();
    if (!launch.empty() && mission != nullptr) {
        // Without a choice yet the mission plays on the first difficulty.
        auto* difficulty = GetService<IGameDifficultyService>();
        // Only an unset difficulty is filled in, so a saved choice stands; this comes before the
        // launch so the mission finds a difficulty selected.
        if (difficulty != nullptr && difficulty->GetGameDifficultyId() == GameDifficultyId::None &&
            !difficulty->GameDifficulty().empty()) {
            difficulty->SelectGameDifficulty(difficulty->GameDifficulty().begin()->first);
        }
        // True means the mission has taken over the start and the menu must not be entered on top
        // of it; false falls through to the menu.
        if (mission->LaunchMissionInScene(launch)) {
            return;
        }
    }
    stateMachine->Enter<MenuState>(norix::StringExtensions::ToText(_loadScene), {});
}

void ProjectBehaviour::CheckRemoteConfigAndApply() {
    Warning("Temp logic, need refactoring");
    std::string json = "{}";
    if (auto* remoteConfig = GetService<norix::IFirebaseRemoteConfigService>()) {
        // A missing service and a missing value both end as an empty object, which parses to
        // interval 0 with no problem text, so neither raises a warning.
        json = remoteConfig->JsonConfig().value_or("{}");
    }
    std::string problem;
    std::int32_t interval = RemoteConfigData::FromRemoteJson(json, &problem).InterstitialInterval;
    if (!problem.empty()) {
        Warning(problem);
    }
    // Zero covers a missing and a refused value alike. A remote "0", or "0.4" rounded down,
    // therefore also ends at the serialized default.
    if (interval != 0) {
        Debug(fmt::format("Load remote {}", interval), true);
    } else {
        interval = _remoteConfigData.InterstitialInterval;
        Debug(fmt::format("Load default {}", interval), true);
    }
    // The ad network's own global setting: it keeps the interstitials apart itself.
    if (engine::sdk::SdkModule* sdk = engine::sdk::SdkModule::Current()) {
        sdk->Ads().BuildManager().SetInterstitialInterval(interval);
    }
}

}  // namespace game
