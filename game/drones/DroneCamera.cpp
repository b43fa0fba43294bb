/*
 * Awake gathers the set-up service, its settings and the components on this object, and Start
 * applies them once. Later changes to the set-up are not picked up here.
 */
#include "game/drones/DroneCamera.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/core/SetupBool.h"
#include "game/drones/Pixelation.h"

namespace game {

void DroneCamera::Awake() {
    _droneSetup = GetService<IDroneSetupService>();
    if (_droneSetup != nullptr) {
        _droneSettings = &_droneSetup->GetDroneSetupSettings();
    }
    _camera = GetComponent<engine::Camera>();
    _pixelation = GetComponent<Pixelation>();
}

void DroneCamera::Start() {
    // Without the service, settings or camera nothing is applied, not even the tilt.
    if (_droneSetup == nullptr || _droneSettings == nullptr || _camera == nullptr) {
        return;
    }
    // A positive angle about the right axis tilts the view down.
    GetTransform().SetLocalRotation(
        glm::angleAxis(glm::radians(_droneSetup->CameraAngle()), glm::vec3(1.0f, 0.0f, 0.0f)));
    _camera->fieldOfView = _droneSetup->FOV();
    const bool narrow = _droneSetup->Camera4by3() == SetupBool::On;
    // Both cases write x and z, so the result does not depend on what the camera held before.
    _camera->rect.x = narrow ? _droneSettings->ViewportX : _droneSettings->ViewportXDefault;
    _camera->rect.z = narrow ? _droneSettings->ViewportW : _droneSettings->ViewportWDefault;
    // Pixelation is optional; the rest of the set-up works without it.
    if (_pixelation != nullptr) {
        _pixelation->SetEnabled(_droneSetup->Pixelation() == SetupBool::On);
    }
}

}  // namespace game
