/*
 * Construct counts its calls and, when there is both a container and a spawner in it, subscribes
 * to the spawner's strike-drone losses; later losses are appended in order. Without either, only
 * the count changes.
 */
#include "tests/game/support/StandInScoutDrone.h"

#include "framework/core/Service.h"
#include "game/core/IDroneSpawnerService.h"
#include "tests/support/TestTypes.h"

namespace game::testing {

SORTIE_TEST_TYPE(StandInScoutDrone);

void StandInScoutDrone::Construct() {
    ++constructs;
    norix::Service* container = norix::Service::Container();
    auto* spawner = container != nullptr ? container->GetSingle<IDroneSpawnerService>() : nullptr;
    if (spawner != nullptr) {
        _strikeDroneDestroyed =
            spawner->OnStrikeDroneDestroyed().Subscribe([this](glm::vec3 position, EnemyId hit) {
                losses.push_back({position, hit});
            });
    }
}

}  // namespace game::testing
