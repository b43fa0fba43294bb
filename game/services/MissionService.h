#pragma once
// The player's way from the menu into a mission and back. Keeps the mission catalogue and the
// menu's mission order, remembers the selected mission (not saved), opens the difficulty window
// for it, plays it by entering the mission state with the mission's scene, and ends a mission by
// returning to the menu (reporting how it ended), hiding the banner and, if asked, offering an
// interstitial.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/ServiceBase.h"
#include "framework/sdk/ICasService.h"
#include "framework/states/IStateMachineService.h"
#include "game/core/IMissionService.h"
#include "game/core/IUIService.h"
#include "game/services/MissionSettings.h"
#include "game/services/MissionStaticData.h"

namespace game {

class MissionService final : public norix::ServiceBase, public IMissionService {
public:
    // Loads the settings and the catalogue; a repeated identifier throws.
    MissionService();

    void Inject() override;

    const std::vector<game::MissionId>& MissionOrder() const override {
        return _settings->MissionOrder;
    }
    game::MissionId GetMissionId() const override { return _missionId; }

    void SelectMission(game::MissionId id) override;
    void PlayMission() override;
    bool LaunchMissionInScene(std::string_view sceneName) override;
    void EndMission(bool showAd) override;

    const MissionStaticData* GetStaticData(game::MissionId id) override;

private:
    // The event "EndMissionData" with the scout drone's count, when a battlefield is left.
    void ReportMissionEnd();

    const std::string _sourceSettings = "Services/MissionSettings";
    const std::string _sourceMissions = "Services/MissionStaticData";
    // Without the asset its defaults apply: the menu lists no mission.
    std::unique_ptr<MissionSettings> _defaultSettings;
    const MissionSettings* _settings;
    const std::map<game::MissionId, const MissionStaticData*> _missions;
    IUIService* _ui = nullptr;
    norix::IStateMachineService* _stateMachine = nullptr;
    norix::ICasService* _cas = nullptr;
    game::MissionId _missionId = game::MissionId::None;
    std::string _launchScene;  // while a run started in a mission's scene plays it
};

}  // namespace game
