/*
 * Creates one enemy at a marked place in the scene. Awake fetches the factory, without which Spawn
 * returns null. Spawn goes from the enemy kind to its static data, then the prefab, the instance
 * and finally EnemyBase::Construct.
 */
#include "game/enemies/EnemySpawnPoint.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "framework/core/IFactoryService.h"
#include "framework/core/ResourcesExtensions.h"
#include "framework/core/StringExtensions.h"
#include "game/core/StaticDataExtensions.h"
#include "game/enemies/EnemyBase.h"
#include "game/enemies/EnemyStaticData.h"

namespace game {

void EnemySpawnPoint::Awake() {
    _factory = GetService<norix::IFactoryService>();
}

bool EnemySpawnPoint::TakesPartIn(GameDifficultyId difficulty) const {
    return _difficulties.empty() ||
           std::find(_difficulties.begin(), _difficulties.end(), difficulty) != _difficulties.end();
}

EnemyBase* EnemySpawnPoint::Spawn() {
    const EnemyStaticData* data = StaticDataExtensions::GetStaticData(_enemyId);
    // These checks come before Instantiate, so missing data, factory or prefab adds nothing to the
    // scene.
    if (data == nullptr || _factory == nullptr) {
        return nullptr;
    }
    const engine::GameObject* prefab =
        norix::ResourcesExtensions::LoadResources<engine::GameObject>(data->Prefab);
    if (prefab == nullptr) {
        return nullptr;
    }
    engine::GameObject& enemy = _factory->Instantiate(*prefab, GetTransform());
    EnemyBase* behaviour = enemy.GetComponent<EnemyBase>();
    if (behaviour == nullptr) {
        Error(fmt::format("EnemyBase not found on '{}'", data->Prefab));
        return nullptr;
    }
    // The prefab is chosen by kind alone; patrol speed, route and stopping rule belong to this
    // point and reach the enemy here.
    behaviour->Construct(_enemyId, _stopOnLastPoint, _speed, _waypoints);
    return behaviour;
}

}  // namespace game
