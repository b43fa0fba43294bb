#pragma once
// The scout drone circling over the battlefield: it counts the mission's enemies and drones and
// publishes the drones left, the objective text and the mission status.

#include <string_view>

#include "engine/core/Event.h"
#include "game/core/EnemyId.h"
#include "game/core/MissionStatus.h"

namespace engine {
class Camera;
}

namespace game {

class IScoutDrone {
public:
    virtual ~IScoutDrone() = default;

    // Drones left, objective text, whether a target was just hit, mission status.
    virtual engine::Event<int, std::string_view, bool, MissionStatus>& OnMissionUpdate() = 0;

    virtual void Construct() = 0;
    // The overview camera.
    virtual engine::Camera* GetCamera() const = 0;
    virtual void AddEnemyToMission(EnemyId enemyId) = 0;
    virtual void AddDrone() = 0;

    // For the mission's end report; a stand-in that keeps no count reports none.
    virtual MissionStatus GetMissionStatus() const { return MissionStatus::Active; }
    virtual int DronesUsed() const { return 0; }  // strike drones that flew and ended
    virtual int EnemiesHit() const { return 0; }
};

}  // namespace game
