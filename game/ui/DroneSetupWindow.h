#pragma once
// The strike drone's set-up, opened from the scout HUD between flights: drone type, warhead,
// camera tilt and field of view, frame-rate overlay, flight mode, pitch inversion and the three
// stick sensitivities. It edits a working copy; Apply hands it to the drone setup service and
// reports it to analytics, Cancel drops it. The preview shows the chosen warhead.

#include "engine/core/Ref.h"
#include "engine/scene/RefCodec.h"
#include "framework/sdk/IAppMetricaService.h"
#include "game/core/AmmunitionId.h"
#include "game/core/DroneId.h"
#include "game/core/IDroneSetupService.h"
#include "game/core/MovementId.h"
#include "game/core/SetupBool.h"
#include "game/ui/DronePreview.h"
#include "game/ui/DroneSetupData.h"
#include "game/ui/SetupCarousel.h"
#include "game/ui/SetupSlider.h"
#include "game/ui/WindowBase.h"

namespace game {

class DroneSetupWindow final : public WindowBase {
public:
    void Construct() override;
    using WindowBase::Construct;

    // Bound to the window's buttons.
    void Apply();
    void Cancel();

    template <class V>
    void Reflect(V& v) {
        WindowBase::Reflect(v);
        v("_droneCarousel", _droneCarousel);
        v("_ammunitionCarousel", _ammunitionCarousel);
        v("_fpsCarousel", _fpsCarousel);
        v("_movementCarousel", _movementCarousel);
        v("_pitchInversionCarausel", _pitchInversionCarausel);
        v("_cameraAngleSlider", _cameraAngleSlider);
        v("_fovSlider", _fovSlider);
        v("_yawSensitivitySlider", _yawSensitivitySlider);
        v("_pitchSensitivitySlider", _pitchSensitivitySlider);
        v("_rollSensitivitySlider", _rollSensitivitySlider);
        v("_dronePreview", _dronePreview);
        v.Method("Apply", &DroneSetupWindow::Apply);
        v.Method("Cancel", &DroneSetupWindow::Cancel);
    }

protected:
    void Awake() override;

private:
    void NextDroneType();
    void NextAmmunition();
    void NextFps();
    void NextMovement();
    void NextPitchInversion();
    void SetCameraAngle(float value) { _cameraAngle = value; }
    void SetFov(float value) { _fov = value; }
    void SetYawSensitivity(float value) { _yawSensitivity = value; }
    void SetPitchSensitivity(float value) { _pitchSensitivity = value; }
    void SetRollSensitivity(float value) { _rollSensitivity = value; }
    DroneSetupData GetDroneSetupData() const;
    void ShowAmmunition();

    engine::Ref<SetupCarousel> _droneCarousel;
    engine::Ref<SetupCarousel> _ammunitionCarousel;
    engine::Ref<SetupCarousel> _fpsCarousel;
    engine::Ref<SetupCarousel> _movementCarousel;
    engine::Ref<SetupCarousel> _pitchInversionCarausel;
    engine::Ref<SetupSlider> _cameraAngleSlider;
    engine::Ref<SetupSlider> _fovSlider;
    engine::Ref<SetupSlider> _yawSensitivitySlider;
    engine::Ref<SetupSlider> _pitchSensitivitySlider;
    engine::Ref<SetupSlider> _rollSensitivitySlider;
    engine::Ref<DronePreview> _dronePreview;

    IDroneSetupService* _droneSetup = nullptr;
    norix::IAppMetricaService* _appMetrica = nullptr;

    game::DroneId _drone = game::DroneId::None;
    game::AmmunitionId _ammunition = game::AmmunitionId::None;
    float _cameraAngle = 0.0f;
    float _fov = 0.0f;
    SetupBool _fps = SetupBool::None;
    game::MovementId _movement = game::MovementId::None;
    SetupBool _pitchInversion = SetupBool::None;
    float _yawSensitivity = 0.0f;
    float _pitchSensitivity = 0.0f;
    float _rollSensitivity = 0.0f;
};

}  // namespace game
