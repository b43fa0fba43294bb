#pragma once
// Every sortie is recorded, and a recorded one can be flown again: the mission's parts report
// here what changes the flight (the axes the flight model reads, the presses, the mission's
// start, end and status), and while a replay runs the axes and presses come from it instead.

#include <cstdint>
#include <string_view>

#include "framework/core/IProjectService.h"
#include "framework/core/Service.h"
#include "game/core/FlightAxes.h"
#include "game/core/GameDifficultyId.h"
#include "game/core/MissionId.h"
#include "game/core/MissionStatus.h"
#include "game/replay/SortieRecord.h"

namespace game {

class ISortieReplayService : public virtual norix::IProjectService {
public:
    virtual bool IsReplaying() const = 0;
    // Physics steps since the mission scene began (0 before).
    virtual std::int64_t PhysicsStep() const = 0;

    // At the flight model's read of this step: records `live`, or in a replay answers the
    // recorded axes of the step.
    virtual FlightAxes OnFlightRead(FlightAxes live) = 0;
    // The mission is entered (`launchScene`: by the boot of a run started in that scene); seeds
    // the random service, and in a replay sets the recorded set-up and difficulty first.
    virtual void OnMissionPlayed(MissionId mission, std::string_view launchScene) = 0;
    virtual void OnMissionSceneBegan() = 0;
    // Writes the recording.
    virtual void OnMissionSceneEnded() = 0;
    virtual void OnPress(SortiePressKind kind, bool showAd = false) = 0;
    virtual void OnMissionUpdate(bool targetHit, MissionStatus status) = 0;
};

// The game's recorder, or null (and no line) where a test plays a part of the game without it.
inline ISortieReplayService* FindSortieReplay() {
    const norix::Service* container = norix::Service::Container();
    return container != nullptr ? container->FindSingle<ISortieReplayService>() : nullptr;
}

}  // namespace game
