#pragma once
// The strike drone's first-person camera, set up once from the player's set-up: tilt, field of
// view, the 4:3 band and the pixelation switch.

#include "engine/render/Camera.h"
#include "framework/core/MonoNorix.h"
#include "game/core/IDroneSetupService.h"
#include "game/services/DroneSetupSettings.h"

namespace game {

class Pixelation;

class DroneCamera final : public norix::MonoNorix {
public:
    void Awake() override;
    void Start() override;

    template <class V>
    void Reflect(V& v) {
        MonoNorix::Reflect(v);
    }

private:
    IDroneSetupService* _droneSetup = nullptr;
    const DroneSetupSettings* _droneSettings = nullptr;
    engine::Camera* _camera = nullptr;
    Pixelation* _pixelation = nullptr;
};

}  // namespace game
