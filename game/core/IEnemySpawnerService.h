#pragma once
// Creates one enemy at every spawn point of a mission scene and keeps the enemy catalogue.
// Lives in a mission scene.

#include "framework/core/ISceneService.h"
#include "game/core/EnemyId.h"

namespace game {

class EnemyStaticData;

class IEnemySpawnerService : public virtual norix::ISceneService {
public:
    virtual void SpawnEnemies() = 0;
    // None after an error line when the catalogue has no entry for `id`.
    virtual const EnemyStaticData* GetStaticData(EnemyId id) = 0;
};

}  // namespace game
