/*
 * Runs the scout view as a small state machine over one camera. In free control, Update eases the
 * camera towards target angles that Rotate moves. In the result view it stares at the spot where a
 * drone ended and widens the view, then hands over to the rating step, which either asks or falls
 * through to free control. Events from the spawner and the scout drone hide the HUD for a flight,
 * start the result view and fill the texts. Awake has to run before Construct, which subscribes
 * through the services found there.
 */
#include "game/ui/ScoutDroneHud.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "framework/core/EnumExtensions.h"
#include "framework/sdk/ICasService.h"
#include "framework/services/ISocialService.h"
#include "framework/services/LocalizationExtensions.h"
#include "game/core/IDroneSetupService.h"
#include "game/core/IDroneSpawnerService.h"
#include "game/core/IGameDifficultyService.h"
#include "game/core/IMissionService.h"
#include "game/core/IScoutDrone.h"
#include "game/core/ISortieReplayService.h"
#include "game/drones/ScoutDroneOrbit.h"
#include "game/services/DroneSetupSettings.h"

namespace game {

namespace {

// The angle reached by moving `t` of the way from `current` to `target` along the shorter arc.
float TurnTowards(float current, float target, float t) {
    // The remainder lies between -360 and 360, and the next two steps bring it to the shorter arc.
    // From 350 to 10 it is -340, which becomes 20; from 10 to 350 it is 340, which becomes -20.
    float d = std::fmod(target - current, 360.0f);
    if (d < 0.0f) {
        d += 360.0f;
    }
    if (d > 180.0f) {
        d -= 360.0f;
    }
    // The sum is not wrapped: going from 350 to 10 with t at 1 gives 370, the same direction as
    // 10.
    return current + d * t;
}

}  // namespace

void ScoutDroneHud::Awake() {
    WindowBase::Awake();
    _droneSpawner = GetService<IDroneSpawnerService>();
    _mission = GetService<IMissionService>();
    _gameDifficulty = GetService<IGameDifficultyService>();
    _cas = GetService<norix::ICasService>();
    _social = GetService<norix::ISocialService>();
    if (auto* droneSetup = GetService<IDroneSetupService>()) {
        // Keeps a pointer to the settings object, not a copy. Without the service it stays null,
        // and Update and Rotate then do nothing.
        _droneSettings = &droneSetup->GetDroneSetupSettings();
    }
}

void ScoutDroneHud::Construct() {
    if (ScoutCameraInput* input = _cameraInput.Get()) {
        input->Construct([this](float deltaX, float deltaY) { Rotate(deltaX, deltaY); });
    }
    // Without a spawner there is no scout drone, and without a scout drone no camera; the code
    // that follows accepts either as null.
    _scoutDrone = _droneSpawner != nullptr ? _droneSpawner->GetScoutDrone() : nullptr;
    _camera = _scoutDrone != nullptr ? _scoutDrone->GetCamera() : nullptr;
    // The start pitch has to be set before the switch to free control below, which reads the
    // camera's angles back as its targets. In the other order the targets would hold the old pitch
    // and the view would drift back to it.
    if (engine::Camera* camera = _camera.Get(); camera != nullptr && _droneSettings != nullptr) {
        camera->GetTransform().SetLocalEulerAngles({_droneSettings->StartAngle, 0.0f, 0.0f});
    }
    SetDroneState(ScoutDroneState::FreeControl);
    SetShown(_targetHit, false);
    if (engine::ui::Text* gameInfo = _gameInfo.Get()) {
        using norix::LocalizationExtensions;
        const MissionId missionId =
            _mission != nullptr ? _mission->GetMissionId() : MissionId::None;
        const GameDifficultyId difficultyId = _gameDifficulty != nullptr
                                                  ? _gameDifficulty->GetGameDifficultyId()
                                                  : GameDifficultyId::None;
        gameInfo->SetText(LocalizationExtensions::ToLocalization(missionId) + "\n" +
                          LocalizationExtensions::ToLocalization(difficultyId));
    }
    // These handlers capture a plain this, so the subscriptions are held in members and OnDestroy
    // resets them.
    if (_droneSpawner != nullptr) {
        _strikeDroneSpawned = _droneSpawner->OnStrikeDroneSpawned().Subscribe(
            [this](IDrone* drone) { HandleStrikeDroneSpawned(drone); });
        _strikeDroneDestroyed = _droneSpawner->OnStrikeDroneDestroyed().Subscribe(
            [this](glm::vec3 position, EnemyId enemyId) {
                HandleStrikeDroneDestroyed(position, enemyId);
            });
    }
    if (_scoutDrone != nullptr) {
        _missionUpdate = _scoutDrone->OnMissionUpdate().Subscribe(
            [this](int dronesCount, std::string_view info, bool isTargetHit,
                   MissionStatus missionStatus) {
                HandleMissionUpdate(dronesCount, info, isTargetHit, missionStatus);
            });
    }
}

void ScoutDroneHud::OnEnable() {
    if (_cas != nullptr) {
        _cas->ShowBannerAd();
    }
}

void ScoutDroneHud::OnDisable() {
    if (_cas != nullptr) {
        _cas->HideBannerAd();
    }
}

void ScoutDroneHud::OnDestroy() {
    // After this no event can reach a handler whose captured HUD is gone.
    _strikeDroneSpawned.Reset();
    _strikeDroneDestroyed.Reset();
    _missionUpdate.Reset();
}

// Entering a state also does its one-time work. RateUs is tried first as a question and otherwise
// becomes FreeControl within the same call.
void ScoutDroneHud::SetDroneState(ScoutDroneState state) {
    switch (state) {
        case ScoutDroneState::ViewResult:
            _droneState = state;
            return;
        case ScoutDroneState::RateUs:
            _droneState = state;
            // The order matters: TryOpen is reached only after a visible hit marker and a visible
            // interface, so a miss or a finished mission does not use up an attempt. When it
            // succeeds the state stays RateUs, and Update leaves the camera alone until
            // EnableFullInterface is called.
            if (IsShown(_targetHit) && IsShown(_fullInterface) && _social != nullptr &&
                _social->TryOpen()) {
                SetShown(_fullInterface, false);
                if (_ui != nullptr) {
                    // The rating pages copy this callback from one to the next and may run it
                    // late, so it holds a Ref and checks that the HUD still exists.
                    _ui->CreateWindow(WindowId::RateUs, [self = engine::Ref<ScoutDroneHud>(this)] {
                        if (ScoutDroneHud* hud = self.Get()) {
                            hud->EnableFullInterface();
                        }
                    });
                }
                return;
            }
            [[fallthrough]];
        case ScoutDroneState::FreeControl:
            _droneState = ScoutDroneState::FreeControl;
            SetShown(_interface, true);
            if (engine::Camera* camera = _camera.Get()) {
                if (_droneSettings != nullptr) {
                    // With an orbit in the scene, the resting field of view is derived from MaxFov
                    // by the orbit; otherwise it is MaxFov itself.
                    const ScoutDroneOrbit* orbit = ScoutDroneOrbit::Find();
                    camera->fieldOfView = orbit != nullptr
                                              ? orbit->RestFieldOfView(_droneSettings->MaxFov)
                                              : _droneSettings->MaxFov;
                }
            }
            if (_returnToRest) {
                // After a drone's end the view goes back over the battlefield's centre, however
                // far away the drone was lost; the zoom-out left it staring at that spot.
                _returnToRest = false;
                // Only the targets are set here. The camera still points at the drone's end, and
                // UpdateFreeControl swings it back over the next frames.
                _currentRotateX = _droneSettings != nullptr ? _droneSettings->StartAngle : 0.0f;
                _currentRotateY = 0.0f;
            } else {
                // Adopting the present angles as targets keeps the view from moving when control
                // begins.
                TakeCameraAngles();
            }
            return;
        default:
            norix::EnumExtensions::ToEnumUnknown(state);
            return;
    }
}

void ScoutDroneHud::TakeCameraAngles() {
    engine::Camera* camera = _camera.Get();
    if (camera == nullptr) {
        return;
    }
    const glm::vec3 angles = camera->GetTransform().GetLocalEulerAngles();
    // The engine reports [0, 360); a camera a little above the horizon reads near 360, which
    // the [-90, 90] limit of the drag would turn into straight down.
    _currentRotateX = angles.x > 180.0f ? angles.x - 360.0f : angles.x;
    _currentRotateY = angles.y;
}

void ScoutDroneHud::Update() {
    engine::Camera* camera = _camera.Get();
    if (camera == nullptr || _droneSettings == nullptr) {
        return;
    }
    switch (_droneState) {
        case ScoutDroneState::ViewResult:
            // Aimed anew each frame, so the view holds the spot even if the camera itself moves.
            camera->GetTransform().LookAt(_destroyPosition);
            camera->fieldOfView += engine::Time::DeltaTime() * _droneSettings->ZoomSpeed;
            // The view starts at MinFov and has to pass MaxFov, not just reach it. Leaving through
            // RateUs settles the next state in this same frame.
            if (camera->fieldOfView > _droneSettings->MaxFov) {
                SetDroneState(ScoutDroneState::RateUs);
            }
            return;
        case ScoutDroneState::FreeControl:
            UpdateFreeControl(engine::Time::DeltaTime());
            return;
        case ScoutDroneState::None:
        case ScoutDroneState::RateUs:
            return;
        default:
            norix::EnumExtensions::ToEnumUnknown(_droneState);
            return;
    }
}

void ScoutDroneHud::UpdateFreeControl(float deltaTime) {
    // The camera and the settings are used unchecked, because Update has already returned when
    // either is missing.
    engine::Camera& camera = *_camera.Get();
    engine::Transform& transform = camera.GetTransform();
    // Each frame covers a share of the angle that is left, so the turn slows as it nears the
    // target. With a CameraRotateTime of 5 and a frame of 0.02 s the share is 0.1. The upper limit
    // of 1 stops a long frame from overshooting.
    const float t = std::clamp(deltaTime * _droneSettings->CameraRotateTime, 0.0f, 1.0f);
    const glm::vec3 angles = transform.GetLocalEulerAngles();
    transform.SetLocalEulerAngles({TurnTowards(angles.x, _currentRotateX, t),
                                   TurnTowards(angles.y, _currentRotateY, t), angles.z});
    // A positive stick value narrows the field of view, which zooms in; no stick means no change.
    const float zoom = _zoomInput ? _zoomInput->Vertical() : 0.0f;
    camera.fieldOfView =
        std::clamp(camera.fieldOfView - zoom * deltaTime * _droneSettings->ZoomSpeed,
                   _droneSettings->MinFov, _droneSettings->MaxFov);
}

void ScoutDroneHud::Rotate(float deltaX, float deltaY) {
    engine::Camera* camera = _camera.Get();
    if (camera == nullptr || _droneSettings == nullptr) {
        return;
    }
    const engine::Rect pixels = camera->PixelRect();
    if (pixels.width <= 0.0f || pixels.height <= 0.0f) {
        return;
    }
    // Dividing by the picture's size makes a drag count as a share of the view, so the resolution
    // does not change the feel.
    const float vx = deltaX / pixels.width;
    const float vy = deltaY / pixels.height;
    // Scaling by the field of view makes turning finer when zoomed in. With a sensibility of 1 and
    // a field of view of 60, a drag over half the height moves the pitch by 30 degrees.
    const float turn = _droneSettings->RotationSensibility * camera->fieldOfView;
    _currentRotateX = std::clamp(_currentRotateX - vy * turn, -90.0f, 90.0f);
    // Yaw is left to grow past 360, since TurnTowards reduces the difference; pitch is clamped so
    // the view cannot tip over.
    _currentRotateY += vx * turn * 2.5f;
}

void ScoutDroneHud::HandleStrikeDroneSpawned(IDrone* drone) {
    // A null drone means none is flying, which brings back the HUD and its camera together.
    const bool shown = drone == nullptr;
    GetGameObject().SetActive(shown);
    if (engine::Camera* camera = _camera.Get()) {
        camera->GetGameObject().SetActive(shown);
    }
}

void ScoutDroneHud::HandleStrikeDroneDestroyed(glm::vec3 destroyPosition, EnemyId /*enemyId*/) {
    SetDroneState(ScoutDroneState::ViewResult);
    // Consumed when free control next begins, which then discards any target angles the player
    // dragged to during the result view.
    _returnToRest = true;
    SetShown(_interface, false);
    _destroyPosition = destroyPosition;
    if (engine::Camera* camera = _camera.Get(); camera != nullptr && _droneSettings != nullptr) {
        camera->fieldOfView = _droneSettings->MinFov;
    }
}

void ScoutDroneHud::HandleMissionUpdate(int dronesCount, std::string_view info, bool isTargetHit,
                                        MissionStatus missionStatus) {
    using norix::LocalizationExtensions;
    if (engine::ui::Text* arsenal = _arsenalInfo.Get()) {
        arsenal->SetText(LocalizationExtensions::ToLocalization(_arsenalKey) + "\n" +
                         LocalizationExtensions::ToLocalization(_dronesKey, dronesCount));
    }
    if (engine::ui::Text* mission = _missionInfo.Get()) {
        mission->SetText(LocalizationExtensions::ToLocalization(_missionObjectiveKey) + " \n" +
                         std::string(info));
    }
    // The marker is also state: the rating step reads it later to tell whether the last drone hit.
    SetShown(_targetHit, isTargetHit);
    if (auto* replay = FindSortieReplay()) {
        replay->OnMissionUpdate(isTargetHit, missionStatus);
    }
    switch (missionStatus) {
        case MissionStatus::Active:
            SetShown(_fullInterface, true);
            return;
        case MissionStatus::Accomplished:
            // Hiding the interface also keeps the rating question from opening over the result
            // window, because SetDroneState requires it to be shown.
            SetShown(_fullInterface, false);
            if (_ui != nullptr) {
                _ui->CreateWindow(WindowId::MissionAccomplishedWindow);
            }
            return;
        case MissionStatus::Failed:
            SetShown(_fullInterface, false);
            if (_ui != nullptr) {
                _ui->CreateWindow(WindowId::MissionFailedWindow);
            }
            return;
        default:
            norix::EnumExtensions::ToEnumUnknown(missionStatus);
            return;
    }
}

void ScoutDroneHud::LaunchStrikeDrone() {
    if (auto* replay = FindSortieReplay()) {
        replay->OnPress(SortiePressKind::Launch);
    }
    // Clears the previous drone's hit, so a rating question can follow only from a hit reported
    // after this launch.
    SetShown(_targetHit, false);
    // The first launch goes ahead without an ad; later ones ask for an interstitial before the
    // spawn.
    if (_firstLaunched) {
        if (_cas != nullptr) {
            _cas->ShowInterstitialAd("LaunchStrikeDrone");
        }
    } else {
        _firstLaunched = true;
    }
    if (_droneSpawner != nullptr) {
        _droneSpawner->SpawnStrikeDrone();
    }
}

void ScoutDroneHud::SetupDrone() {
    if (_ui != nullptr) {
        _ui->CreateWindow(WindowId::DroneSetupWindow);
    }
}

void ScoutDroneHud::AddDroneAdsBtn() {
    if (auto* replay = FindSortieReplay()) {
        if (replay->IsReplaying()) {
            return;  // no ad: the recording grants the drone when it was granted
        }
        replay->OnPress(SortiePressKind::AddDrone);
    }
    if (_cas != nullptr) {
        // The ad may outlive the HUD when the mission scene goes while it shows.
        _cas->ShowRewardedAd(
            [self = engine::Ref<ScoutDroneHud>(this)] {
                if (ScoutDroneHud* hud = self.Get()) {
                    if (auto* replay = FindSortieReplay()) {
                        replay->OnPress(SortiePressKind::AddDroneRewarded);
                    }
                    hud->AddDroneAdsCompleted();
                }
            },
            nullptr, "AddDroneAdsBtn");
    }
}

void ScoutDroneHud::AddDroneAdsCompleted() {
    if (_scoutDrone != nullptr) {
        _scoutDrone->AddDrone();
    }
}

void ScoutDroneHud::EndMission() {
    if (_mission != nullptr) {
        // True once a strike drone has been launched from this HUD. The pause window passes false
        // here to leave without an interstitial.
        _mission->EndMission(_firstLaunched);
    }
}

void ScoutDroneHud::EnableFullInterface() {
    SetShown(_fullInterface, true);
    // Goes straight to FreeControl rather than through RateUs, so a closed rating page cannot lead
    // to another question.
    SetDroneState(ScoutDroneState::FreeControl);
}

void ScoutDroneHud::SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* target = object.Get()) {
        target->SetActive(shown);
    }
}

bool ScoutDroneHud::IsShown(const engine::Ref<engine::GameObject>& object) {
    const engine::GameObject* target = object.Get();
    // A missing object counts as hidden, so without a hit marker the rating question is not asked.
    return target != nullptr && target->ActiveSelf();
}

}  // namespace game
