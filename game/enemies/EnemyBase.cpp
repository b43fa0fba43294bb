/*
 * Runs an enemy from waking to destruction. Awake collects the parts and services that Construct
 * relies on, so Construct has to come after it. From then on Update advances the movement, while
 * FixedUpdate compares the distance to the current strike drone with the limit Construct stored.
 * The drone pointer changes through the spawner's event, and a derived class stops both updates by
 * setting _isDestroyed.
 */
#include "game/enemies/EnemyBase.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/render/Outline.h"
#include "game/core/IDrone.h"
#include "game/core/IDroneSpawnerService.h"
#include "game/core/IGameDifficultyService.h"
#include "game/core/IScoutDrone.h"
#include "game/enemies/VehicleAI.h"
#include "game/services/GameDifficultyStaticData.h"

namespace game {

void EnemyBase::Awake() {
    _outline = GetComponentInChildren<engine::Outline>(true);
    _navMeshAgent = GetComponentInChildren<engine::NavMeshAgent>(true);
    _gameDifficulty = GetService<IGameDifficultyService>();
    _droneSpawner = GetService<IDroneSpawnerService>();
    _scoutDrone = _droneSpawner != nullptr ? _droneSpawner->GetScoutDrone() : nullptr;
    _distanceTimer = norix::FixedTimer(0.0f);
    if (_droneSpawner != nullptr) {
        // The handler captures this, so the subscription must not outlive the enemy; OnDestroy
        // ends it.
        _strikeDroneSpawned = _droneSpawner->OnStrikeDroneSpawned().Subscribe(
            [this](IDrone* drone) { OnStrikeDroneSpawned(drone); });
    }
}

void EnemyBase::OnDestroy() {
    _strikeDroneSpawned.Reset();
}

void EnemyBase::Construct(game::EnemyId enemyId, bool stopOnLastPoint, float patrolSpeed,
                          std::span<const engine::Ref<engine::Transform>> waypoints) {
    _enemyId = enemyId;
    if (_scoutDrone != nullptr) {
        _scoutDrone->AddEnemyToMission(enemyId);
    } else {
        Error("Scout drone not found");
    }
    if (_gameDifficulty != nullptr) {
        // Without data for the current difficulty the limit is 0, and since the check in
        // UpdateOutline is strict, no distance can light the outline.
        const GameDifficultyStaticData* difficulty =
            _gameDifficulty->GetStaticData(_gameDifficulty->GetGameDifficultyId());
        _maxDistance = difficulty != nullptr ? difficulty->TargetOutlineDistance : 0.0f;
    }
    // An enemy without an agent is still counted in the mission but gets no movement, which is why
    // Update tests _enemyAI.
    if (_navMeshAgent == nullptr) {
        Error("NavMeshAgent not found");
        return;
    }
    _navMeshAgent->SetSpeed(patrolSpeed);
    _enemyAI = std::make_unique<VehicleAI>(*_navMeshAgent, stopOnLastPoint, waypoints);
}

void EnemyBase::Explode(AmmunitionId /*ammunitionId*/) {}

game::EnemyId EnemyBase::TakeHitReport() {
    // The first call sets the latch whether or not the charge broke the enemy, so a harmless hit
    // uses up the report too.
    if (_hitReported) {
        return game::EnemyId::None;
    }
    _hitReported = true;
    return _enemyId;
}

void EnemyBase::Update() {
    if (!_isDestroyed && _enemyAI != nullptr) {
        _enemyAI->FrameStep();
    }
}

void EnemyBase::FixedUpdate() {
    if (_isDestroyed) {
        return;
    }
    _distanceTimer.Update([this](auto rearm) {
        UpdateOutline();
        // Sets the wait until the next check, 0.5 seconds.
        rearm(OutlineInterval);
    });
}

void EnemyBase::OnStrikeDroneSpawned(IDrone* drone) {
    _drone = drone;
    // With no drone left the outline goes out at once. This also covers a destroyed enemy, whose
    // FixedUpdate no longer reaches UpdateOutline.
    if (_drone == nullptr) {
        SetOutline(false);
    }
}

void EnemyBase::UpdateOutline() {
    bool shown = false;
    if (_drone != nullptr) {
        const float distance =
            glm::distance(GetTransform().GetPosition(), _drone->GetTransform().GetPosition());
        shown = distance < _maxDistance;
    }
    SetOutline(shown);
}

void EnemyBase::SetOutline(bool shown) {
    // Touches the component only on a real change, so the repeated checks don't set the same state
    // again.
    if (_outline != nullptr && _outline->IsEnabled() != shown) {
        _outline->SetEnabled(shown);
    }
}

}  // namespace game
