#pragma once
// Stands in for the enemy spawner of a mission scene until the real one exists: records the
// spawn in the journal and has no catalogue.

#include "framework/core/ServiceBase.h"
#include "game/core/IEnemySpawnerService.h"
#include "tests/game/support/StandInJournal.h"

namespace game::testing {

class StandInEnemySpawnerService final : public norix::ServiceBase, public IEnemySpawnerService {
public:
    void SpawnEnemies() override { StandInJournal::Record("SpawnEnemies"); }
    const EnemyStaticData* GetStaticData(EnemyId /*id*/) override { return nullptr; }
};

}  // namespace game::testing
