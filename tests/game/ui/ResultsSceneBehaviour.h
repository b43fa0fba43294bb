#pragma once
// A mission scene for the window tests: its drone spawner hands out a scout drone that counts
// the drones added to it, so a test can see what the result windows grant.

#include "engine/core/Event.h"
#include "framework/core/SceneBehaviourBase.h"
#include "framework/core/ServiceBase.h"
#include "game/core/IDroneSpawnerService.h"
#include "game/core/IScoutDrone.h"

namespace game::testing {

class CountingScoutDrone final : public IScoutDrone {
public:
    engine::Event<int, std::string_view, bool, MissionStatus>& OnMissionUpdate() override {
        return _missionUpdate;
    }
    void Construct() override {}
    engine::Camera* GetCamera() const override { return nullptr; }
    void AddEnemyToMission(EnemyId /*enemyId*/) override {}
    void AddDrone() override { ++DronesAdded; }

    int DronesAdded = 0;

private:
    engine::Event<int, std::string_view, bool, MissionStatus> _missionUpdate;
};

class CountingDroneSpawnerService final : public norix::ServiceBase, public IDroneSpawnerService {
public:
    engine::Event<IDrone*>& OnStrikeDroneSpawned() override { return _spawned; }
    engine::Event<glm::vec3, EnemyId>& OnStrikeDroneDestroyed() override { return _destroyed; }
    IDrone* GetStrikeDrone() const override { return nullptr; }
    IScoutDrone* GetScoutDrone() const override { return &_scout; }
    void SpawnScoutDrone() override {}
    void SpawnStrikeDrone() override {}
    void DestroyStrikeDrone(glm::vec3 /*position*/, EnemyId /*enemyId*/) override {}

    CountingScoutDrone& Scout() { return _scout; }

private:
    engine::Event<IDrone*> _spawned;
    engine::Event<glm::vec3, EnemyId> _destroyed;
    mutable CountingScoutDrone _scout;
};

class ResultsSceneBehaviour final : public norix::SceneBehaviourBase {
public:
    template <class V>
    void Reflect(V& v) {
        SceneBehaviourBase::Reflect(v);
    }

protected:
    void RegisterGameServices() override;
};

}  // namespace game::testing
