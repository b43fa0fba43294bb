/*
 * Strike-drone calls update the pointer first and then raise events, so handlers asking
 * GetStrikeDrone() see the new state; on a loss, the destroyed event precedes the null spawn
 * event.
 */
#include "tests/game/support/StandInDroneSpawnerService.h"

#include "tests/game/support/StandInJournal.h"

namespace game::testing {

void StandInDroneSpawnerService::SpawnScoutDrone() {
    StandInJournal::Record("SpawnScoutDrone");
}

void StandInDroneSpawnerService::SpawnStrikeDrone() {
    _strikeDrone = &_drone;
    _spawned.Raise(_strikeDrone);
}

void StandInDroneSpawnerService::DestroyStrikeDrone(glm::vec3 destroyPosition, EnemyId enemyId) {
    _strikeDrone = nullptr;
    _destroyed.Raise(destroyPosition, enemyId);
    _spawned.Raise(nullptr);
}

}  // namespace game::testing
