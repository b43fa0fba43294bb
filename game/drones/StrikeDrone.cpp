/*
 * Runs one flight of the strike drone, from wiring up to its explosion. Awake gathers services and
 * components; Construct relies on them to mount the charge, fill the battery and pick the flight
 * model. Each FixedUpdate refreshes speed and altitude, steps the flight model and lets two timers
 * run the battery and signal checks, which report through events. Losing the battery or the
 * propellers drops the flight model, while the distance limit, the countdown and outside callers
 * end the flight through Explode.
 */
#include "game/drones/StrikeDrone.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <span>

#include <glm/geometric.hpp>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Instantiate.h"
#include "framework/core/EnumExtensions.h"
#include "framework/core/ResourcesExtensions.h"
#include "game/core/Constants.h"
#include "game/drones/AmmunitionController.h"
#include "game/drones/MovementAcro.h"
#include "game/drones/MovementAngle.h"
#include "game/drones/MovementCasual.h"
#include "game/drones/MovementHorizon.h"
#include "game/drones/PropellerMovement.h"
#include "game/services/AmmunitionStaticData.h"
#include "game/services/GameDifficultyStaticData.h"

namespace game {

namespace {

// (x - a) / (b - a) clamped to 0..1, and 0 when the ends meet.
float InverseLerp(float a, float b, float x) {
    // Equal ends would divide by zero below.
    if (a == b) {
        return 0.0f;
    }
    // The ends may run backwards: a = 20, b = 5, x = 8 gives -12 / -15 = 0.8.
    return std::clamp((x - a) / (b - a), 0.0f, 1.0f);
}

}  // namespace

void StrikeDrone::Awake() {
    _droneSpawner = GetService<IDroneSpawnerService>();
    _droneSetup = GetService<IDroneSetupService>();
    _factory = GetService<norix::IFactoryService>();
    _difficulty = GetService<IGameDifficultyService>();
    // Without the set-up service _droneSettings stays null, and FixedUpdate then does nothing at
    // all.
    if (_droneSetup != nullptr) {
        _droneSettings = &_droneSetup->GetDroneSetupSettings();
    }
    _rigidbody = GetComponent<engine::Rigidbody>();
    _propeller = GetComponentInChildren<PropellerMovement>(true);
    _batteryTimer = norix::FixedTimer(0.0f);
    _distanceTimer = norix::FixedTimer(0.0f);
}

void StrikeDrone::Construct() {
    // Detached first, so the former parent no longer carries the drone along.
    GetTransform().SetParent(nullptr, true);
    MountAmmunition();
    if (_propeller != nullptr && _rigidbody != nullptr) {
        _propeller->Construct(*this, *_rigidbody);
    }
    const GameDifficultyStaticData* difficulty =
        _difficulty != nullptr ? _difficulty->GetStaticData(_difficulty->GetGameDifficultyId())
                               : nullptr;
    // One unit is spent per one-second battery tick, so a BatteryChargeMin of 5 gives 300 units,
    // or five minutes. Without difficulty data the charge is 0 and the first tick with a flight
    // model reports a discharged battery.
    _batteryChargeMax = _batteryCharge =
        difficulty != nullptr ? difficulty->BatteryChargeMin * 60 : 0;
    _propellersDestroyedSec =
        _droneSettings != nullptr ? _droneSettings->PropellersDestroyedSec : 0;
    ChooseMovement();
}

// Each missing piece (services, root, static data, prefab) ends this early, and the drone flies
// without a charge.
void StrikeDrone::MountAmmunition() {
    if (_droneSetup == nullptr || _factory == nullptr || !_root) {
        return;
    }
    const AmmunitionStaticData* data = _droneSetup->GetStaticData(_droneSetup->GetAmmunitionId());
    if (data == nullptr) {
        return;
    }
    const auto* prefab =
        norix::ResourcesExtensions::LoadResources<engine::GameObject>(data->Prefab);
    if (prefab == nullptr) {
        return;
    }
    engine::GameObject& charge = _factory->Instantiate(*prefab, *_root);
    if (auto* controller = charge.GetComponent<AmmunitionController>()) {
        controller->Construct(false);
    }
}

// On a missing service, body or accelerometer, or an unknown id, _movement stays null: FixedUpdate
// skips the physics step and BatteryTick spends no charge.
void StrikeDrone::ChooseMovement() {
    if (_droneSetup == nullptr || _rigidbody == nullptr) {
        return;
    }
    const MovementId id = _droneSetup->GetMovementId();
    switch (id) {
        case MovementId::Acro:
            if (_accelerometer) {
                _movement = std::make_unique<MovementAcro>(*_rigidbody, *_accelerometer);
            } else {
                Error("'_accelerometer' cannot be null or empty. Correct the drone template");
            }
            break;
        case MovementId::Casual:
            _movement = std::make_unique<MovementCasual>(*_rigidbody);
            break;
        case MovementId::Angle:
            _movement = std::make_unique<MovementAngle>(*_rigidbody);
            break;
        case MovementId::Horizon:
            _movement = std::make_unique<MovementHorizon>(*_rigidbody);
            break;
        default:
            norix::EnumExtensions::ToEnumUnknown(id);
            break;
    }
}

void StrikeDrone::FixedUpdate() {
    if (_rigidbody == nullptr || _droneSettings == nullptr || _isExploded) {
        return;
    }
    // The cast drops the fraction, so 99.9 reads as 99.
    _speed = static_cast<int>(glm::length(_rigidbody->GetVelocity()) * Constants::MpsToKph);
    // Measured before UpdateLandNow, which compares this step's altitude with the trigger.
    MeasureAltitude();
    UpdateLandNow();
    if (_movement != nullptr) {
        _movement->PhysicsStep();
    }
    _batteryTimer.Update([this](norix::FixedTimer::Callback rearm) { BatteryTick(rearm); });
    _distanceTimer.Update([this](norix::FixedTimer::Callback rearm) { DistanceTick(rearm); });
}

void StrikeDrone::MeasureAltitude() {
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(GetTransform().GetPosition(), {0.0f, -1.0f, 0.0f},
                                 std::numeric_limits<float>::infinity(), _groundLayer, hit,
                                 engine::QueryTriggers::Ignore)) {
        _altitude = static_cast<int>(hit.distance);
    }
}

// Raises an event only when the trigger is crossed, with _isLandNow remembering the side. With a
// trigger of 5, altitudes 6, 4, 3, 5 raise LandNow at 4 and None at 5.
void StrikeDrone::UpdateLandNow() {
    const bool below = _altitude < _droneSettings->LandNowTrigger;
    if (below && !_isLandNow) {
        _isLandNow = true;
        _onLandUpdate.Raise(DroneErrorType::LandNow);
    } else if (!below && _isLandNow) {
        _isLandNow = false;
        _onLandUpdate.Raise(DroneErrorType::None);
    }
}

void StrikeDrone::BatteryTick(norix::FixedTimer::Callback rearm) {
    if (_movement == nullptr) {
        return;  // stays due: every later step looks again
    }
    DroneErrorType kind = DroneErrorType::None;
    if (_batteryCharge <= 0) {
        // This clears _movement, so the next tick returns at the top and BatteryDischarged is
        // raised once.
        MovementDisable(false, true);
        kind = DroneErrorType::BatteryDischarged;
    } else {
        // Judged before the unit is spent: with a trigger of 30, a charge of 30 still reports None
        // while the fraction already shows 29.
        kind = _batteryCharge < _droneSettings->LowBatteryTrigger ? DroneErrorType::LowBattery
                                                                  : DroneErrorType::None;
        --_batteryCharge;
    }
    const float fraction = _batteryChargeMax > 0 ? static_cast<float>(_batteryCharge) /
                                                       static_cast<float>(_batteryChargeMax)
                                                 : 0.0f;
    _onBatteryUpdate.Raise(kind, fraction);
    rearm(1.0f);
}

void StrikeDrone::DistanceTick(norix::FixedTimer::Callback rearm) {
    // The distance is taken from the world origin, not from the launch position.
    const float d = glm::length(GetTransform().GetPosition());
    const auto warning = static_cast<float>(_droneSettings->WarningDistance);
    const auto destroy = static_cast<float>(_droneSettings->DestroyDistance);
    DroneErrorType kind = DroneErrorType::None;
    float strength = 0.0f;
    if (d >= destroy) {
        Explode(EnemyId::None);
    } else if (d >= warning) {
        kind = DroneErrorType::NoSignal;
        // Grows from 0 at the warning distance to 1 at the destroy distance: with 800 and 1000, a
        // drone at 850 gets 0.25.
        strength = InverseLerp(warning, destroy, d);
    } else {
        // Obstacles are looked up only inside the warning distance, so NoSignal takes precedence
        // over Interference.
        const float o = GetObjectDistance();
        const auto warnObject = static_cast<float>(_droneSettings->WarrningObjectDistance);
        const auto destroyObject = static_cast<float>(_droneSettings->DestroyObjectDistance);
        if (destroyObject < o && o < warnObject) {
            kind = DroneErrorType::Interference;
            // The ends are swapped because nearer is worse: the strength rises as the obstacle
            // distance falls.
            strength = InverseLerp(warnObject, destroyObject, o);
        }
    }
    _onInterferenceUpdate.Raise(kind, strength);
    rearm(0.25f);
}

float StrikeDrone::GetObjectDistance() const {
    float nearest = std::numeric_limits<float>::max();
    if (_droneSettings == nullptr) {
        return nearest;
    }
    const glm::vec3 position = GetTransform().GetPosition();
    const std::span<engine::Collider* const> found = engine::Physics::OverlapSphere(
        position, static_cast<float>(_droneSettings->WarrningObjectDistance), _objectsLayer);
    for (const engine::Collider* collider : found) {
        // Overlap is tested on the collider's shape but distance on its origin, so a wide object
        // can yield more than the search radius. DistanceTick's upper bound filters that out.
        nearest =
            std::min(nearest, glm::distance(position, collider->GetTransform().GetPosition()));
    }
    return nearest;
}

void StrikeDrone::MovementDisable(bool isDestroyed, bool isDischarged) {
    if (!isDestroyed && !isDischarged) {
        Error("No parameters passed to method");
        return;
    }
    if (isDestroyed && isDischarged) {
        Error("Select one parameter");
        return;
    }
    if (_propeller != nullptr) {
        if (isDestroyed) {
            _propeller->Destroyed();
        } else {
            _propeller->Discharged();
        }
    }
    // Dropping the model is the shared sign that the motors are gone: HasMovement turns false,
    // Throttle returns 0 and the battery stops draining.
    _movement.reset();
    if (_rigidbody != nullptr) {
        // Drag left on the body would slow the free fall.
        _rigidbody->SetLinearDrag(0.0f);
    }
}

void StrikeDrone::PropellerDestroyed() {
    MovementDisable(true, false);
    StartRoutine(PropellersCountdown());
}

engine::Routine StrikeDrone::PropellersCountdown() {
    // A loop instead of restarting the routine: the same ticks, one routine frame.
    while (!_isExploded) {
        // Raised before the decrement, so a start of 3 shows 3, 2, 1 and explodes three seconds
        // after the first event. Explode sets _isExploded, which ends the loop.
        _onPropellersUpdate.Raise(DroneErrorType::PropellersDestroyed, _propellersDestroyedSec);
        --_propellersDestroyedSec;
        co_await engine::WaitForSeconds{1.0f};
        if (_propellersDestroyedSec <= 0) {
            Explode(EnemyId::None);
        }
    }
}

void StrikeDrone::Explode(EnemyId enemyId) {
    // The distance tick, the countdown and a charge contact can all land in one step.
    if (_isExploded) {
        return;
    }
    // Set before the spawner is called, so a call coming back into Explode from there returns at
    // once.
    _isExploded = true;
    if (_droneSpawner != nullptr) {
        _droneSpawner->DestroyStrikeDrone(GetTransform().GetPosition(), enemyId);
    }
    engine::Destroy(GetGameObject());
}

}  // namespace game
