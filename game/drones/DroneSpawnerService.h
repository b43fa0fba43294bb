#pragma once
// Brings the drones of a mission scene into being: the scout drone at the mission's start and a
// strike drone at every launch, each with its HUD. A strike drone's end passes through here on
// its way to the HUDs, the scout drone's count and the enemies: first "no drone flies", then
// where and what it hit.

#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "framework/core/IFactoryService.h"
#include "framework/core/ServiceBase.h"
#include "game/core/IDrone.h"
#include "game/core/IDroneSetupService.h"
#include "game/core/IDroneSpawnerService.h"
#include "game/core/IScoutDrone.h"
#include "game/core/IUIService.h"
#include "game/drones/DroneSpawnerSettings.h"
#include "game/drones/StrikeDroneSpawnPoint.h"

namespace game {

class DroneSpawnerService final : public norix::ServiceBase, public IDroneSpawnerService {
public:
    // Loads "Services/DroneSpawnerSettings".
    DroneSpawnerService();

    void Inject() override;

    engine::Event<IDrone*>& OnStrikeDroneSpawned() override { return _onStrikeDroneSpawned; }
    engine::Event<glm::vec3, EnemyId>& OnStrikeDroneDestroyed() override {
        return _onStrikeDroneDestroyed;
    }

    IDrone* GetStrikeDrone() const override { return _strikeDrone.Get(); }
    IScoutDrone* GetScoutDrone() const override { return _scoutDrone.Get(); }

    void SpawnScoutDrone() override;
    // Refused while a strike drone still flies: one drone, one HUD, one loss.
    void SpawnStrikeDrone() override;
    // Acts only for a flying strike drone, so a drone's end is reported once.
    void DestroyStrikeDrone(glm::vec3 destroyPosition, EnemyId enemyId) override;

protected:
    // Finds the scene's first strike drone spawn point.
    void Init() override;

private:
    const engine::GameObject* LoadTemplate(const std::string& path) const;

    const std::string _sourceSettings = "Services/DroneSpawnerSettings";
    std::unique_ptr<DroneSpawnerSettings> _defaultSettings;
    const DroneSpawnerSettings* _settings;
    norix::IFactoryService* _factory = nullptr;
    IDroneSetupService* _droneSetup = nullptr;
    IUIService* _ui = nullptr;
    engine::Ref<IDrone> _strikeDrone;
    engine::Ref<IScoutDrone> _scoutDrone;
    engine::Ref<StrikeDroneSpawnPoint> _strikeDroneSpawnPoint;
    engine::Event<IDrone*> _onStrikeDroneSpawned;
    engine::Event<glm::vec3, EnemyId> _onStrikeDroneDestroyed;
};

}  // namespace game
