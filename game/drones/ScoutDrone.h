#pragma once
// The scout drone: a camera circling high over the battlefield and the mission's scorekeeper.
// Every enemy registers with it and brings one strike drone; every strike-drone loss reaches it
// through the spawner (it subscribes before the scout HUD, so it counts first). After each
// change it publishes the drones left, one objective line per enemy kind, whether the lost
// drone hit a target, and the mission status.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/scene/RefCodec.h"
#include "framework/core/MonoNorix.h"
#include "game/core/IScoutDrone.h"

namespace game {

class DroneSetupSettings;
class IDroneSpawnerService;
class IGameDifficultyService;

class ScoutDrone final : public norix::MonoNorix, public IScoutDrone {
public:
    engine::Event<int, std::string_view, bool, MissionStatus>& OnMissionUpdate() override {
        return _onMissionUpdate;
    }

    void Construct() override;
    engine::Camera* GetCamera() const override { return _camera.Get(); }
    void AddEnemyToMission(EnemyId enemyId) override;
    void AddDrone() override;

    int DronesCount() const { return _dronesCount; }
    MissionStatus GetMissionStatus() const override { return _missionStatus; }
    int DronesUsed() const override { return _dronesUsed; }
    int EnemiesHit() const override { return _enemiesHit; }
    // The objective as it would be published now.
    std::string MissionInfo() const;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDestroy() override;
    // Seconds until the thud of the last strike drone's end reaches the scout; below 0 when none
    // is on its way.
    float ThudDelay() const { return _thudIn; }

    template <class V>
    void Reflect(V& v) {
        MonoNorix::Reflect(v);
        v("_camera", _camera);
        v("_airframe", _airframe);
        v("_droneExplosion", _droneExplosion);
        v("_doneColor", _doneColor);
    }

private:
    using Counts = std::vector<std::pair<EnemyId, int>>;

    void HandleStrikeDroneDestroyed(glm::vec3 destroyPosition, EnemyId enemyId);
    void Publish();

    static int* Find(Counts& counts, EnemyId kind);
    static int CountOf(const Counts& counts, EnemyId kind);

    engine::Ref<engine::Camera> _camera;
    // The drone's model, flown where the camera circles (its lens at the camera).
    engine::Ref<engine::Transform> _airframe;
    engine::Ref<engine::AudioSource> _droneExplosion;
    glm::vec4 _doneColor{0.35f, 0.85f, 0.4f, 1.0f};

    // Kinds in the order they joined the mission.
    Counts _enemiesDefault;
    Counts _enemies;

    IDroneSpawnerService* _droneSpawner = nullptr;
    IGameDifficultyService* _gameDifficulty = nullptr;
    const DroneSetupSettings* _droneSettings = nullptr;

    int _dronesCount = 0;
    int _dronesUsed = 0;
    int _enemiesHit = 0;
    bool _isTargetHit = false;
    MissionStatus _missionStatus = MissionStatus::Active;
    std::string _doneHexColor;
    float _thudIn = -1.0f;

    engine::Event<int, std::string_view, bool, MissionStatus> _onMissionUpdate;
    engine::Subscription _strikeDroneDestroyed;
};

}  // namespace game
