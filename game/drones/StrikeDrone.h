#pragma once
// The first-person drone the player launches and crashes into an enemy: it runs its flight model,
// measures speed and altitude, drains its battery, watches its signal and its propellers, and
// ends by reporting itself to the drone spawner.

#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/RefCodec.h"
#include "framework/core/FixedTimer.h"
#include "framework/core/IFactoryService.h"
#include "framework/core/MonoNorix.h"
#include "game/core/IDrone.h"
#include "game/core/IDroneSetupService.h"
#include "game/core/IDroneSpawnerService.h"
#include "game/core/IGameDifficultyService.h"
#include "game/drones/IMovement.h"
#include "game/services/DroneSetupSettings.h"

namespace game {

class PropellerMovement;

class StrikeDrone final : public norix::MonoNorix, public IDrone {
public:
    void Awake() override;
    void FixedUpdate() override;

    // Hands out the drone's own event, not a copy, so listeners attach to this object. The
    // reference is valid only while the drone exists.
    engine::Event<DroneErrorType>& OnLandUpdate() override { return _onLandUpdate; }
    engine::Event<DroneErrorType, float>& OnBatteryUpdate() override { return _onBatteryUpdate; }
    engine::Event<DroneErrorType, float>& OnInterferenceUpdate() override {
        return _onInterferenceUpdate;
    }
    engine::Event<DroneErrorType, int>& OnPropellersUpdate() override {
        return _onPropellersUpdate;
    }

    // The qualified call picks the component's own accessor; an unqualified call would find this
    // override again and recurse without end.
    engine::Transform& GetTransform() const override { return Component::GetTransform(); }
    int Speed() const override { return _speed; }
    int Altitude() const override { return _altitude; }

    void Construct() override;
    void Explode(EnemyId enemyId) override;

    void PropellerDestroyed();
    // Exactly one flag must be set; the drone then falls freely.
    void MovementDisable(bool isDestroyed, bool isDischarged);
    // Nearest obstacle origin within the warning radius, or the largest float.
    float GetObjectDistance() const;

    bool HasMovement() const { return _movement != nullptr; }
    // The flight model's throttle axis, -1..1; 0 once the motors are gone.
    float Throttle() const { return _movement != nullptr ? _movement->Throttle() : 0.0f; }

    template <class V>
    void Reflect(V& v) {
        MonoNorix::Reflect(v);
        v("_root", _root);
        v("_groundLayer", _groundLayer);
        v("_objectsLayer", _objectsLayer);
        v("_accelerometer", _accelerometer);
    }

private:
    void MeasureAltitude();
    void UpdateLandNow();
    // The tick is handed the timer's rearm callback, so it can choose the next interval itself, as
    // EnemyBase does with its outline check.
    void BatteryTick(norix::FixedTimer::Callback rearm);
    void DistanceTick(norix::FixedTimer::Callback rearm);
    void MountAmmunition();
    void ChooseMovement();
    engine::Routine PropellersCountdown();

    engine::Ref<engine::Transform> _root;
    engine::LayerMask _groundLayer;
    engine::LayerMask _objectsLayer;
    engine::Ref<engine::Transform> _accelerometer;

    IDroneSpawnerService* _droneSpawner = nullptr;
    IDroneSetupService* _droneSetup = nullptr;
    IGameDifficultyService* _difficulty = nullptr;
    norix::IFactoryService* _factory = nullptr;
    const DroneSetupSettings* _droneSettings = nullptr;

    // Sole owner of the flight model: assigning another one destroys the current one, and a raw
    // pointer to the old model would then dangle.
    std::unique_ptr<IMovement> _movement;
    engine::Rigidbody* _rigidbody = nullptr;
    PropellerMovement* _propeller = nullptr;

    bool _isLandNow = false;
    bool _isExploded = false;
    norix::FixedTimer _batteryTimer{0.0f};
    norix::FixedTimer _distanceTimer{0.0f};
    int _batteryChargeMax = 0;
    int _batteryCharge = 0;
    int _propellersDestroyedSec = 0;
    int _speed = 0;
    int _altitude = 0;

    engine::Event<DroneErrorType> _onLandUpdate;
    engine::Event<DroneErrorType, float> _onBatteryUpdate;
    engine::Event<DroneErrorType, float> _onInterferenceUpdate;
    engine::Event<DroneErrorType, int> _onPropellersUpdate;
};

}  // namespace game
