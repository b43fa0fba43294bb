#pragma once
// Settings of the drone setup service ("Services/DroneSetupSettings"): the set-up a first run
// starts with, the camera viewports of the 4:3 mode, and the gameplay thresholds of the strike
// drone, the scout drone and the HUDs, which read them directly.

#include <cstdint>

#include "engine/scene/Asset.h"
#include "game/core/DroneSetup.h"
#include "game/core/DroneSetupFields.h"

namespace game {

// Its DroneSetup part holds the set-up defaults, taken for every value the saved progress leaves
// unset; without the asset they are the field table's first-run values.
class DroneSetupSettings final : public engine::Asset, public DroneSetup {
public:
    DroneSetupSettings() : DroneSetup(FirstRunSetup()) {}

    bool Debug = false;

    // Camera viewports as screen fractions: 4:3 mode while a strike drone flies, else full.
    float ViewportX = 0.125f;
    float ViewportW = 0.75f;
    float ViewportXDefault = 0.0f;
    float ViewportWDefault = 1.0f;

    // Strike drone.
    std::int32_t LandNowTrigger = 10;          // metres of altitude
    std::int32_t LowBatteryTrigger = 45;       // seconds of charge
    std::int32_t PropellersDestroyedSec = 3;   // seconds
    std::int32_t WarningDistance = 350;        // metres from the origin
    std::int32_t DestroyDistance = 400;        // metres from the origin
    std::int32_t WarrningObjectDistance = 10;  // metres to an obstacle
    std::int32_t DestroyObjectDistance = 0;    // metres to an obstacle

    // Scout drone and its camera.
    float StartAngle = 30.0f;         // degrees down
    float StartHeight = 150.0f;       // metres
    float StartRemoteness = -250.0f;  // metres along the scout drone's forward axis
    float RotationSpeed = 1.0f;       // degrees per second
    float ZoomSpeed = 5.0f;           // degrees of field of view per second
    float RotationSensibility = 1.0f;
    float CameraRotateTime = 15.0f;  // per second
    float MinFov = 3.0f;             // degrees
    float MaxFov = 20.0f;            // degrees

    template <class V>
    void Reflect(V& v) {
        v("Debug", Debug);
        DroneSetup::Reflect(v);
        v("ViewportX", ViewportX);
        v("ViewportW", ViewportW);
        v("ViewportXDefault", ViewportXDefault);
        v("ViewportWDefault", ViewportWDefault);
        v("LandNowTrigger", LandNowTrigger);
        v("LowBatteryTrigger", LowBatteryTrigger);
        v("PropellersDestroyedSec", PropellersDestroyedSec);
        v("WarningDistance", WarningDistance);
        v("DestroyDistance", DestroyDistance);
        v("WarrningObjectDistance", WarrningObjectDistance);
        v("DestroyObjectDistance", DestroyObjectDistance);
        v("StartAngle", StartAngle);
        v("StartHeight", StartHeight);
        v("StartRemoteness", StartRemoteness);
        v("RotationSpeed", RotationSpeed);
        v("ZoomSpeed", ZoomSpeed);
        v("RotationSensibility", RotationSensibility);
        v("CameraRotateTime", CameraRotateTime);
        v("MinFov", MinFov);
        v("MaxFov", MaxFov);
    }
};

}  // namespace game
