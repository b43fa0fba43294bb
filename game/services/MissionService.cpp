/*
 * Turns a selected mission into a state change and back. SelectMission stores the identifier and
 * opens the difficulty window, PlayMission looks that identifier up and enters MissionState with
 * its scene, and EndMission reports the result, requests the menu and then deals with ads. The
 * stored identifier links these steps, so it must be set before PlayMission runs. Services fetched
 * in Inject are checked for null before use.
 */
#include "game/services/MissionService.h"

#include <fmt/format.h>

#include "framework/core/ResourcesExtensions.h"
#include "framework/core/StringExtensions.h"
#include "framework/sdk/IAppMetricaService.h"
#include "game/core/EndMissionData.h"
#include "game/core/IDroneSpawnerService.h"
#include "game/core/IGameDifficultyService.h"
#include "game/core/IScoutDrone.h"
#include "game/core/ISortieReplayService.h"
#include "game/core/MenuState.h"
#include "game/core/MissionState.h"
#include "game/core/SceneNames.h"
#include "game/core/StaticDataCatalog.h"
#include "game/core/WindowId.h"

namespace game {

MissionService::MissionService()
    : _settings(norix::ResourcesExtensions::LoadResources<MissionSettings>(_sourceSettings)),
      _missions(
          StaticDataCatalog::Build(_sourceMissions, &MissionStaticData::MissionId, "MissionId")) {
    if (_settings == nullptr) {
        _defaultSettings = std::make_unique<MissionSettings>();
        _settings = _defaultSettings.get();
    }
}

void MissionService::Inject() {
    _ui = GetService<IUIService>();
    _stateMachine = GetService<norix::IStateMachineService>();
    _cas = GetService<norix::ICasService>();
}

void MissionService::SelectMission(game::MissionId id) {
    _missionId = id;
    if (_ui != nullptr) {
        _ui->CreateWindow(WindowId::GameDifficultyWindow, {});
    }
    if (_settings->Debug) {
        Debug(fmt::format("Select '{}'", norix::StringExtensions::ToText(id)));
    }
}

void MissionService::PlayMission() {
    const MissionStaticData* data = GetStaticData(_missionId);
    if (data == nullptr || _stateMachine == nullptr) {
        return;
    }
    // _launchScene is empty here unless the call came through LaunchMissionInScene, so the replay
    // can tell the two kinds of start apart.
    if (auto* replay = FindSortieReplay()) {
        replay->OnMissionPlayed(_missionId, _launchScene);
    }
    _stateMachine->Enter<MissionState>(norix::StringExtensions::ToText(data->Scene), {});
}

// Walks the map in identifier order, so of two missions sharing a scene the lower identifier wins.
// True means that a mission matched, not that it started: PlayMission gives up silently without a
// state machine.
bool MissionService::LaunchMissionInScene(std::string_view sceneName) {
    for (const auto& [id, data] : _missions) {
        if (data != nullptr && norix::StringExtensions::ToText(data->Scene) == sceneName) {
            _missionId = id;
            _launchScene = std::string(sceneName);
            PlayMission();
            // Cleared straight after the call, or a later start from the menu would still hand
            // this scene to the replay.
            _launchScene.clear();
            return true;
        }
    }
    return false;
}

void MissionService::EndMission(bool showAd) {
    if (auto* replay = FindSortieReplay()) {
        replay->OnPress(SortiePressKind::EndMission, showAd);
    }
    // Comes before the menu is entered, because the figures are read from the scout drone of the
    // battlefield being left.
    ReportMissionEnd();
    if (_stateMachine != nullptr) {
        _stateMachine->Enter<MenuState>(norix::StringExtensions::ToText(SceneNames::Menu), {});
    }
    if (_cas == nullptr) {
        return;
    }
    // The banner goes at the end of every mission, whereas the interstitial depends on showAd.
    _cas->HideBannerAd();
    if (showAd) {
        _cas->ShowInterstitialAd("EndMission");
    }
}

void MissionService::ReportMissionEnd() {
    // Only from a battlefield that got as far as its scout drone (not after a failed load).
    const norix::Service* container = norix::Service::Container();
    const auto* spawner =
        container != nullptr ? container->FindSingle<IDroneSpawnerService>() : nullptr;
    const IScoutDrone* scout = spawner != nullptr ? spawner->GetScoutDrone() : nullptr;
    auto* metrics =
        container != nullptr ? container->FindSingle<norix::IAppMetricaService>() : nullptr;
    if (scout == nullptr || metrics == nullptr) {
        return;
    }
    // The container needs no null check here: a non-null scout can only have been found through
    // it.
    const auto* difficulty = container->FindSingle<IGameDifficultyService>();
    EndMissionData data;
    data.MissionName = norix::StringExtensions::ToText(_missionId);
    data.GameDifficulty = difficulty != nullptr
                              ? norix::StringExtensions::ToText(difficulty->GetGameDifficultyId())
                              : std::string("None");
    data.MissionStatus = norix::StringExtensions::ToText(scout->GetMissionStatus());
    data.DronesUsed = scout->DronesUsed();
    data.EnemiesHit = scout->EnemiesHit();
    metrics->SendEvent(data);
}

const MissionStaticData* MissionService::GetStaticData(game::MissionId id) {
    const auto found = _missions.find(id);
    if (found != _missions.end()) {
        return found->second;
    }
    Error(fmt::format("Not found static data by '{}'", norix::StringExtensions::ToText(id)));
    return nullptr;
}

}  // namespace game
