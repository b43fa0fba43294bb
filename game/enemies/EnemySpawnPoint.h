#pragma once
// A place in a mission scene where one enemy of a kind is created, with its patrol speed and its
// route of waypoints. A point may name the difficulties it takes part in (none: every one), so
// one scene holds the enemy mix of each difficulty.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/scene/RefCodec.h"
#include "framework/core/MonoNorix.h"
#include "game/core/EnemyId.h"
#include "game/core/GameDifficultyId.h"

namespace norix {
class IFactoryService;
}

namespace game {

class EnemyBase;

class EnemySpawnPoint final : public norix::MonoNorix {
public:
    void Awake() override;

    game::EnemyId EnemyId() const { return _enemyId; }
    // Whether this point creates its enemy on that difficulty.
    bool TakesPartIn(GameDifficultyId difficulty) const;
    // Its enemy drives a route (none: it stands where it spawned).
    bool HasRoute() const { return !_waypoints.empty(); }

    // Creates this point's enemy as a child of the point; none after an error line.
    EnemyBase* Spawn();

    template <class V>
    void Reflect(V& v) {
        MonoNorix::Reflect(v);
        v("EnemyId", _enemyId);
        v("_stopOnLastPoint", _stopOnLastPoint);
        v("_speed", _speed);
        v("_waypoints", _waypoints);
        v("_difficulties", _difficulties);
    }

private:
    game::EnemyId _enemyId = game::EnemyId::None;
    bool _stopOnLastPoint = false;
    float _speed = 3.5f;
    std::vector<engine::Ref<engine::Transform>> _waypoints;
    std::vector<GameDifficultyId> _difficulties;
    norix::IFactoryService* _factory = nullptr;
};

}  // namespace game
