#pragma once
// Stands in for the drone spawner of a mission scene until the real one exists: records the
// scout drone's spawn in the journal, and raises its strike-drone event when a test launches or
// ends the stand-in strike drone.

#include <glm/vec3.hpp>

#include "engine/core/Event.h"
#include "framework/core/ServiceBase.h"
#include "game/core/IDroneSpawnerService.h"
#include "tests/game/support/StandInDrone.h"

namespace game::testing {

class StandInDroneSpawnerService final : public norix::ServiceBase, public IDroneSpawnerService {
public:
    engine::Event<IDrone*>& OnStrikeDroneSpawned() override { return _spawned; }
    engine::Event<glm::vec3, EnemyId>& OnStrikeDroneDestroyed() override { return _destroyed; }
    IDrone* GetStrikeDrone() const override { return _strikeDrone; }
    IScoutDrone* GetScoutDrone() const override { return nullptr; }

    void SpawnScoutDrone() override;
    void SpawnStrikeDrone() override;
    void DestroyStrikeDrone(glm::vec3 destroyPosition, EnemyId enemyId) override;

private:
    engine::Event<IDrone*> _spawned;
    engine::Event<glm::vec3, EnemyId> _destroyed;
    StandInDrone _drone;
    IDrone* _strikeDrone = nullptr;
};

}  // namespace game::testing
