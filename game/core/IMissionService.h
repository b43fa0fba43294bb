#pragma once
// The player's way from the menu into a mission and back: the menu's mission order, the
// selected mission, the difficulty window for it, the mission state with its scene, and the
// return to the menu with the end-of-mission advertisement.

#include <string_view>
#include <vector>

#include "framework/core/IProjectService.h"
#include "game/core/MissionId.h"

namespace game {

class MissionStaticData;

class IMissionService : public virtual norix::IProjectService {
public:
    // The missions listed on the menu, in display order, repeats included.
    virtual const std::vector<game::MissionId>& MissionOrder() const = 0;
    // None until a mission is selected.
    virtual game::MissionId GetMissionId() const = 0;

    virtual void SelectMission(game::MissionId id) = 0;
    virtual void PlayMission() = 0;
    virtual void EndMission(bool showAd) = 0;
    // A run started straight in a mission's scene plays that mission at once on the current
    // difficulty, skipping the menu; false when no mission plays in that scene.
    virtual bool LaunchMissionInScene(std::string_view sceneName) = 0;

    // None after an error line when the catalogue has no entry for `id`.
    virtual const MissionStaticData* GetStaticData(game::MissionId id) = 0;
};

}  // namespace game
