#pragma once
// The camera a scene's user interface draws through, on the UI camera template. In a mission
// scene it follows the strike drone: while one flies, the 4:3 mode narrows its viewport and the
// pixelation set-up switches its pixelation effect on, as on the drone's own camera.

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/render/Camera.h"
#include "framework/core/MonoNorix.h"
#include "game/core/IDroneSetupService.h"
#include "game/core/IDroneSpawnerService.h"
#include "game/services/DroneSetupSettings.h"

namespace game {

class IDrone;

class UICamera final : public norix::MonoNorix {
public:
    void Awake() override;
    void OnDestroy() override;

    engine::Camera* GetCamera() const { return _camera; }

    template <class V>
    void Reflect(V& v) {
        MonoNorix::Reflect(v);
    }

private:
    void OnStrikeDroneSpawned(IDrone* drone);
    // Left edge and width as screen fractions; bottom and height stay.
    void SetViewPort(float x, float width);

    engine::Camera* _camera = nullptr;
    IDroneSpawnerService* _droneSpawner = nullptr;
    IDroneSetupService* _droneSetup = nullptr;
    const DroneSetupSettings* _droneSettings = nullptr;
    // The image effect on the same object, if the template carries one.
    engine::Behaviour* _pixelation = nullptr;
    engine::Subscription _strikeDroneSpawned;
};

}  // namespace game
