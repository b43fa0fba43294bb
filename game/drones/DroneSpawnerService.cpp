/*
 * Brings the scout drone and the strike drones into the mission scene and tells listeners when a
 * strike drone comes and goes. Each spawn goes from template to instance, recorded reference,
 * Construct and finally HUD window. One strike drone at most is recorded at a time:
 * SpawnStrikeDrone refuses while the reference is set, and DestroyStrikeDrone clears it for the
 * next launch.
 */
#include "game/drones/DroneSpawnerService.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/core/ResourcesExtensions.h"
#include "framework/core/StringExtensions.h"
#include "game/services/DroneStaticData.h"

namespace game {

DroneSpawnerService::DroneSpawnerService()
    : _settings(norix::ResourcesExtensions::LoadResources<DroneSpawnerSettings>(_sourceSettings)) {
    // Falls back to default settings owned by this service, so the other methods can use _settings
    // without a null check.
    if (_settings == nullptr) {
        _defaultSettings = std::make_unique<DroneSpawnerSettings>();
        _settings = _defaultSettings.get();
    }
}

void DroneSpawnerService::Inject() {
    _factory = GetService<norix::IFactoryService>();
    _droneSetup = GetService<IDroneSetupService>();
    _ui = GetService<IUIService>();
}

void DroneSpawnerService::Init() {
    if (engine::World::HasCurrent()) {
        // The launch point is looked up once, here; if the scene has none, the failure is reported
        // at launch.
        _strikeDroneSpawnPoint = engine::World::Current().FindObjectOfType<StrikeDroneSpawnPoint>();
    }
}

const engine::GameObject* DroneSpawnerService::LoadTemplate(const std::string& path) const {
    if (path.empty()) {
        // An empty path counts as no template and is not passed on to the resources look-up.
        return nullptr;
    }
    return norix::ResourcesExtensions::LoadResources<engine::GameObject>(path);
}

void DroneSpawnerService::SpawnScoutDrone() {
    const engine::GameObject* prefab = LoadTemplate(_settings->ScoutDronePrefab);
    if (prefab == nullptr || _factory == nullptr) {
        Error(fmt::format("No scout drone template '{}'", _settings->ScoutDronePrefab));
        return;
    }
    engine::GameObject& created = _factory->Instantiate(*prefab);
    IScoutDrone* scout = created.GetComponent<IScoutDrone>();
    if (scout == nullptr) {
        Error(fmt::format("The template '{}' carries no scout drone", _settings->ScoutDronePrefab));
        return;
    }
    _scoutDrone = engine::Ref<IScoutDrone>(scout, created);
    scout->Construct();
    if (_ui != nullptr) {
        _ui->CreateWindow(_settings->ScoutDroneHud);
    }
    Debug("Spawned 'Scout Drone'", _settings->Debug);
}

void DroneSpawnerService::SpawnStrikeDrone() {
    // Checked first, so a refused launch creates nothing and leaves the flying drone and its HUD
    // alone.
    if (_strikeDrone) {
        Warning("A strike drone is still flying: no second launch");
        return;
    }
    if (_droneSetup == nullptr || _factory == nullptr) {
        return;  // the container has reported the missing service
    }
    const game::DroneId droneId = _droneSetup->GetDroneId();
    const DroneStaticData* data = _droneSetup->GetStaticData(droneId);
    if (data == nullptr) {
        return;  // reported by the set-up service
    }
    StrikeDroneSpawnPoint* spawnPoint = _strikeDroneSpawnPoint.Get();
    if (spawnPoint == nullptr) {
        Error("No 'StrikeDroneSpawnPoint' in the scene: cannot launch a strike drone");
        return;
    }
    const engine::GameObject* prefab = LoadTemplate(data->Prefab);
    if (prefab == nullptr) {
        return;  // reported by the resources look-up
    }
    engine::GameObject& created = _factory->Instantiate(*prefab, spawnPoint->GetTransform());
    IDrone* drone = created.GetComponent<IDrone>();
    if (drone == nullptr) {
        Error(fmt::format("The template '{}' carries no strike drone", data->Prefab));
        return;
    }
    // Recorded before Construct: the drone's charge looks it up while it is built.
    _strikeDrone = engine::Ref<IDrone>(drone, created);
    drone->Construct();
    if (_ui != nullptr) {
        _ui->CreateWindow(data->Hud);
    }
    // Raised last, so listeners receive a drone that is recorded and constructed and whose HUD has
    // been requested.
    _onStrikeDroneSpawned.Raise(drone);
    if (_settings->Debug) {
        Debug(fmt::format("Spawned '{}'", norix::StringExtensions::ToText(droneId)));
    }
}

// Announces the end of the strike drone and forgets it; the game object itself isn't destroyed in
// this method. A second call for the same drone finds no reference and raises nothing.
void DroneSpawnerService::DestroyStrikeDrone(glm::vec3 destroyPosition, EnemyId enemyId) {
    if (!_strikeDrone) {
        return;
    }
    // Null tells listeners of the spawn event to let go of the drone before the destroyed event is
    // raised with the position and the enemy kind. The reference is cleared only after both, so
    // handlers run while the drone is still recorded.
    _onStrikeDroneSpawned.Raise(nullptr);
    _onStrikeDroneDestroyed.Raise(destroyPosition, enemyId);
    _strikeDrone.Reset();
    Debug("Destroy strike drone", _settings->Debug);
}

}  // namespace game
