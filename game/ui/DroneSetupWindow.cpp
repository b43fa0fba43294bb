#include "game/ui/DroneSetupWindow.h"

#include <cmath>
#include <functional>

#include "framework/core/StringExtensions.h"
#include "game/core/ISortieReplayService.h"
#include "game/services/AmmunitionStaticData.h"

namespace game {

namespace {

// Two decimals, an exact half going to the even neighbour (10.125 -> 10.12, 10.375 -> 10.38).
double RoundToEven2(float value) {
    return std::nearbyint(static_cast<double>(value) * 100.0) / 100.0;
}

template <class TEnum>
void Show(const engine::Ref<SetupCarousel>& carousel, TEnum value) {
    if (SetupCarousel* c = carousel.Get()) {
        c->UpdateText(norix::StringExtensions::ToText(value));
    }
}

template <class TEnum>
void Bind(const engine::Ref<SetupCarousel>& carousel, const std::function<void()>& next,
          TEnum value) {
    // Every carousel switches between two values, so both buttons do the same.
    if (SetupCarousel* c = carousel.Get()) {
        c->Construct(next, next, norix::StringExtensions::ToText(value));
    }
}

void Bind(const engine::Ref<SetupSlider>& slider, std::function<void(float)> set, float value) {
    if (SetupSlider* s = slider.Get()) {
        s->Construct(std::move(set), value);
    }
}

SetupBool Toggled(SetupBool value) {
    return value == SetupBool::On ? SetupBool::Off : SetupBool::On;
}

}  // namespace

void DroneSetupWindow::Awake() {
    WindowBase::Awake();
    _droneSetup = GetService<IDroneSetupService>();
    _appMetrica = GetService<norix::IAppMetricaService>();
}

void DroneSetupWindow::Construct() {
    if (_droneSetup == nullptr) {
        return;
    }
    _drone = _droneSetup->GetDroneId();
    _ammunition = _droneSetup->GetAmmunitionId();
    _cameraAngle = _droneSetup->CameraAngle();
    _fov = _droneSetup->FOV();
    _fps = _droneSetup->FPS();
    _movement = _droneSetup->GetMovementId();
    _pitchInversion = _droneSetup->PitchInversion();
    _yawSensitivity = _droneSetup->YawSensitivity();
    _pitchSensitivity = _droneSetup->PitchSensitivity();
    _rollSensitivity = _droneSetup->RollSensitivity();

    Bind(
        _droneCarousel, [this] { NextDroneType(); }, _drone);
    Bind(
        _ammunitionCarousel, [this] { NextAmmunition(); }, _ammunition);
    Bind(
        _cameraAngleSlider, [this](float v) { SetCameraAngle(v); }, _cameraAngle);
    Bind(
        _fovSlider, [this](float v) { SetFov(v); }, _fov);
    Bind(
        _fpsCarousel, [this] { NextFps(); }, _fps);
    Bind(
        _movementCarousel, [this] { NextMovement(); }, _movement);
    Bind(
        _pitchInversionCarausel, [this] { NextPitchInversion(); }, _pitchInversion);
    Bind(
        _yawSensitivitySlider, [this](float v) { SetYawSensitivity(v); }, _yawSensitivity);
    Bind(
        _pitchSensitivitySlider, [this](float v) { SetPitchSensitivity(v); }, _pitchSensitivity);
    Bind(
        _rollSensitivitySlider, [this](float v) { SetRollSensitivity(v); }, _rollSensitivity);
    ShowAmmunition();
}

void DroneSetupWindow::Apply() {
    if (_droneSetup != nullptr) {
        _droneSetup->SetDroneSettings(_drone, _ammunition, _cameraAngle, _fov, _fps);
        _droneSetup->SetMovementSettings(_movement, _pitchInversion, _yawSensitivity,
                                         _pitchSensitivity, _rollSensitivity);
        if (auto* replay = FindSortieReplay()) {
            replay->OnPress(SortiePressKind::Setup);
        }
    }
    if (_appMetrica != nullptr) {
        _appMetrica->SendEvent(GetDroneSetupData());
    }
    Close();
}

void DroneSetupWindow::Cancel() {
    Close();
}

void DroneSetupWindow::NextDroneType() {
    _drone = _drone == DroneId::Kamikaze ? DroneId::Striker : DroneId::Kamikaze;
    Show(_droneCarousel, _drone);
}

void DroneSetupWindow::NextAmmunition() {
    _ammunition = _ammunition == AmmunitionId::PG7VS ? AmmunitionId::OG7 : AmmunitionId::PG7VS;
    ShowAmmunition();
    Show(_ammunitionCarousel, _ammunition);
}

void DroneSetupWindow::NextFps() {
    _fps = Toggled(_fps);
    Show(_fpsCarousel, _fps);
}

void DroneSetupWindow::NextMovement() {
    _movement = _movement == MovementId::Casual ? MovementId::Acro : MovementId::Casual;
    Show(_movementCarousel, _movement);
}

void DroneSetupWindow::NextPitchInversion() {
    _pitchInversion = Toggled(_pitchInversion);
    Show(_pitchInversionCarausel, _pitchInversion);
}

DroneSetupData DroneSetupWindow::GetDroneSetupData() const {
    DroneSetupData data;
    data.Control = norix::StringExtensions::ToText(_movement);
    data.CameraAngle = RoundToEven2(_cameraAngle);
    data.FoV = RoundToEven2(_fov);
    return data;
}

void DroneSetupWindow::ShowAmmunition() {
    DronePreview* preview = _dronePreview.Get();
    if (preview == nullptr || _droneSetup == nullptr) {
        return;
    }
    const AmmunitionStaticData* data = _droneSetup->GetStaticData(_ammunition);
    preview->SwitchAmmunition(data != nullptr ? std::string_view(data->Prefab)
                                              : std::string_view());
}

}  // namespace game
