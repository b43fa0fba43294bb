/*
 * Adjusts the interface camera as the strike drone comes and goes. Awake gathers the camera,
 * effect and set-up, then subscribes to the spawner outside the menu. Each spawn report then
 * drives the viewport and the effect, with a null drone meaning a return to the defaults.
 */
#include "game/ui/UICamera.h"

#include "engine/core/GameObject.h"
#include "engine/render/IImageEffect.h"
#include "engine/scene/SceneManager.h"
#include "game/core/SceneNames.h"
#include "game/core/SetupBool.h"

namespace game {

namespace {

// Finds the first component that implements IImageEffect and returns it as a Behaviour, the type
// that can be enabled and disabled. The result is null when there is no such component.
engine::Behaviour* FindImageEffect(const engine::GameObject& object) {
    for (const auto& component : object.Components()) {
        if (dynamic_cast<engine::IImageEffect*>(component.get()) != nullptr) {
            return dynamic_cast<engine::Behaviour*>(component.get());
        }
    }
    return nullptr;
}

bool InMenuScene() {
    return engine::SceneManager::HasCurrent() &&
           engine::SceneManager::Current().ActiveSceneName() ==
               engine::EnumToString(SceneNames::Menu);
}

}  // namespace

void UICamera::Awake() {
    _camera = GetComponent<engine::Camera>();
    _pixelation = FindImageEffect(GetGameObject());
    _droneSetup = GetService<IDroneSetupService>();
    _droneSettings = _droneSetup != nullptr ? &_droneSetup->GetDroneSetupSettings() : nullptr;
    if (_pixelation != nullptr) {
        // The effect starts off and waits for a drone report.
        _pixelation->SetEnabled(false);
    }
    // The menu has no drones to follow.
    if (InMenuScene()) {
        return;
    }
    _droneSpawner = GetService<IDroneSpawnerService>();
    if (_droneSpawner != nullptr) {
        _strikeDroneSpawned = _droneSpawner->OnStrikeDroneSpawned().Subscribe(
            [this](IDrone* drone) { OnStrikeDroneSpawned(drone); });
    }
}

void UICamera::OnDestroy() {
    _strikeDroneSpawned.Reset();
}

void UICamera::OnStrikeDroneSpawned(IDrone* drone) {
    if (_droneSetup == nullptr || _droneSettings == nullptr) {
        return;
    }
    const bool wide = _droneSetup->Camera4by3() == SetupBool::On;
    const bool effect = drone != nullptr;
    // With the 4:3 mode off the viewport is left as it is, for both a spawn and a loss.
    if (wide) {
        if (effect) {
            SetViewPort(_droneSettings->ViewportX, _droneSettings->ViewportW);
        } else {
            SetViewPort(_droneSettings->ViewportXDefault, _droneSettings->ViewportWDefault);
        }
    }
    if (_droneSetup->Pixelation() == SetupBool::On && _pixelation != nullptr) {
        _pixelation->SetEnabled(effect);
    }
}

void UICamera::SetViewPort(float x, float width) {
    if (_camera != nullptr) {
        _camera->rect.x = x;
        // In this rect z holds the width; y and w are not touched.
        _camera->rect.z = width;
    }
}

}  // namespace game
