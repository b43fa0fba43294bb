#pragma once
// The mission's main screen, seen through the scout drone's camera: drag to look around, the
// zoom stick, the mission and difficulty, drones left, the objective per enemy kind and the
// target-hit marker; buttons to launch a strike drone, open the set-up, buy an extra drone with
// a rewarded ad and end the mission. It hides while a strike drone flies, then looks at where
// the drone ended and zooms out, may ask for a rating after a hit, and turns back to the
// battlefield's centre at the resting pitch and zoom. A finished mission hides
// it behind the result window. The banner shows while it is visible.

#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/RefCodec.h"
#include "engine/ui/Text.h"
#include "game/core/EnemyId.h"
#include "game/core/MissionStatus.h"
#include "game/drones/JoystickBase.h"
#include "game/drones/ScoutCameraInput.h"
#include "game/ui/ScoutDroneState.h"
#include "game/ui/WindowBase.h"

namespace engine {
class Camera;
}

namespace norix {
class ICasService;
class ISocialService;
}  // namespace norix

namespace game {

class DroneSetupSettings;
class IDrone;
class IDroneSpawnerService;
class IGameDifficultyService;
class IMissionService;
class IScoutDrone;

class ScoutDroneHud final : public WindowBase {
public:
    void Construct() override;
    using WindowBase::Construct;

    // Buttons.
    void LaunchStrikeDrone();
    void SetupDrone();
    void AddDroneAdsBtn();
    void EndMission();
    // The extra-drone ad's reward (also a replay's recorded one).
    void AddDroneAdsCompleted();

    void HandleStrikeDroneSpawned(IDrone* drone);
    void HandleStrikeDroneDestroyed(glm::vec3 destroyPosition, EnemyId enemyId);
    void HandleMissionUpdate(int dronesCount, std::string_view info, bool isTargetHit,
                             MissionStatus missionStatus);
    // Drag movement in screen pixels.
    void Rotate(float deltaX, float deltaY);
    // The rating windows hand control back through this.
    void EnableFullInterface();

    ScoutDroneState GetDroneState() const { return _droneState; }
    float CurrentRotateX() const { return _currentRotateX; }
    float CurrentRotateY() const { return _currentRotateY; }

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    template <class V>
    void Reflect(V& v) {
        WindowBase::Reflect(v);
        v("_cameraInput", _cameraInput);
        v("_zoomInput", _zoomInput);
        v("_fullInterface", _fullInterface);
        v("_interface", _interface);
        v("_gameInfo", _gameInfo);
        v("_arsenalInfo", _arsenalInfo);
        v("_missionInfo", _missionInfo);
        v("_targetHit", _targetHit);
        v.Method("LaunchStrikeDrone", &ScoutDroneHud::LaunchStrikeDrone);
        v.Method("SetupDrone", &ScoutDroneHud::SetupDrone);
        v.Method("AddDroneAdsBtn", &ScoutDroneHud::AddDroneAdsBtn);
        v.Method("EndMission", &ScoutDroneHud::EndMission);
    }

protected:
    void Awake() override;

private:
    void SetDroneState(ScoutDroneState state);
    void TakeCameraAngles();
    void UpdateFreeControl(float deltaTime);
    static void SetShown(const engine::Ref<engine::GameObject>& object, bool shown);
    static bool IsShown(const engine::Ref<engine::GameObject>& object);

    engine::Ref<ScoutCameraInput> _cameraInput;
    engine::Ref<JoystickBase> _zoomInput;
    engine::Ref<engine::GameObject> _fullInterface;
    engine::Ref<engine::GameObject> _interface;
    engine::Ref<engine::ui::Text> _gameInfo;
    engine::Ref<engine::ui::Text> _arsenalInfo;
    engine::Ref<engine::ui::Text> _missionInfo;
    engine::Ref<engine::GameObject> _targetHit;

    const std::string _arsenalKey = "Arsenal";
    const std::string _dronesKey = "Drones";
    const std::string _missionObjectiveKey = "MissionObjective";

    IDroneSpawnerService* _droneSpawner = nullptr;
    IScoutDrone* _scoutDrone = nullptr;
    IMissionService* _mission = nullptr;
    IGameDifficultyService* _gameDifficulty = nullptr;
    norix::ICasService* _cas = nullptr;
    norix::ISocialService* _social = nullptr;
    const DroneSetupSettings* _droneSettings = nullptr;
    engine::Ref<engine::Camera> _camera;

    float _currentRotateX = 0.0f;
    float _currentRotateY = 0.0f;
    glm::vec3 _destroyPosition{0.0f, 0.0f, 0.0f};
    ScoutDroneState _droneState = ScoutDroneState::None;
    bool _firstLaunched = false;
    bool _returnToRest = false;  // a drone has ended since free control last began

    engine::Subscription _strikeDroneSpawned;
    engine::Subscription _strikeDroneDestroyed;
    engine::Subscription _missionUpdate;
};

}  // namespace game
