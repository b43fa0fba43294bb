#pragma once
// The common component on the root of every enemy template. Constructing it registers the enemy
// with the scout drone's mission count and starts its movement; every frame it runs the
// movement, and twice a second it lights the outline while the flying strike drone is within
// the difficulty's outline distance.

#include <memory>
#include <span>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "framework/core/FixedTimer.h"
#include "framework/core/MonoNorix.h"
#include "game/core/AmmunitionId.h"
#include "game/core/EnemyId.h"
#include "game/enemies/IEnemyAI.h"

namespace engine {
class NavMeshAgent;
class Outline;
}  // namespace engine

namespace game {

class IDrone;
class IDroneSpawnerService;
class IGameDifficultyService;
class IScoutDrone;

class EnemyBase : public norix::MonoNorix {
public:
    static constexpr float OutlineInterval = 0.5f;  // seconds between outline checks

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void FixedUpdate() override;

    bool IsDestroyed() const { return _isDestroyed; }
    game::EnemyId EnemyId() const { return _enemyId; }

    void Construct(game::EnemyId enemyId, bool stopOnLastPoint, float patrolSpeed,
                   std::span<const engine::Ref<engine::Transform>> waypoints);
    // A charge's contact, with its ammunition kind. The base does nothing.
    virtual void Explode(AmmunitionId ammunitionId);
    // The kind to report for a charge's contact: this enemy's the first time, None after, so
    // one enemy never counts twice in the mission.
    game::EnemyId TakeHitReport();

    const IEnemyAI* EnemyAI() const { return _enemyAI.get(); }
    // The strike drone in flight, or none.
    const IDrone* Threat() const { return _drone; }

    template <class V>
    void Reflect(V& v) {
        MonoNorix::Reflect(v);
    }

protected:
    EnemyBase() = default;

    bool _isDestroyed = false;
    engine::NavMeshAgent* _navMeshAgent = nullptr;

private:
    void OnStrikeDroneSpawned(IDrone* drone);
    void UpdateOutline();
    void SetOutline(bool shown);

    game::EnemyId _enemyId = game::EnemyId::None;
    bool _hitReported = false;
    IGameDifficultyService* _gameDifficulty = nullptr;
    IDroneSpawnerService* _droneSpawner = nullptr;
    IScoutDrone* _scoutDrone = nullptr;
    IDrone* _drone = nullptr;
    std::unique_ptr<IEnemyAI> _enemyAI;
    engine::Outline* _outline = nullptr;
    float _maxDistance = 0.0f;
    norix::FixedTimer _distanceTimer{0.0f};
    engine::Subscription _strikeDroneSpawned;
};

}  // namespace game
