#pragma once
// Brings the scout drone and the strike drones of a mission scene into being and reports a
// strike drone's launch and its end. Lives in a mission scene.

#include <glm/vec3.hpp>

#include "engine/core/Event.h"
#include "framework/core/ISceneService.h"
#include "game/core/EnemyId.h"

namespace game {

class IDrone;
class IScoutDrone;

class IDroneSpawnerService : public virtual norix::ISceneService {
public:
    // The new strike drone, or none when the current one is gone.
    virtual engine::Event<IDrone*>& OnStrikeDroneSpawned() = 0;
    // Where the strike drone ended (world space) and the enemy it destroyed, or None.
    virtual engine::Event<glm::vec3, EnemyId>& OnStrikeDroneDestroyed() = 0;

    // None while no strike drone flies.
    virtual IDrone* GetStrikeDrone() const = 0;
    virtual IScoutDrone* GetScoutDrone() const = 0;

    virtual void SpawnScoutDrone() = 0;
    virtual void SpawnStrikeDrone() = 0;
    virtual void DestroyStrikeDrone(glm::vec3 destroyPosition, EnemyId enemyId) = 0;
};

}  // namespace game
