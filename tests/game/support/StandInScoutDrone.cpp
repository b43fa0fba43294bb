/*
 * Counts its constructions and collects strike-drone losses from whichever spawner is registered.
 */
#include "tests/game/support/StandInScoutDrone.h"

#include "engine/core/TypeRegistry.h"
#include "framework/core/Service.h"
#include "game/core/IDroneSpawnerService.h"

namespace game::testing {

ENGINE_REGISTER_TYPE(StandInScoutDrone);

void StandInScoutDrone::Construct() {
    ++constructs;
    norix::Service* container = norix::Service::Container();
    auto* spawner = container != nullptr ? container->GetSingle<IDroneSpawnerService>() : nullptr;
    // Without a container or spawner the component still constructs, but hears of no losses. The
    // handler captures `this`, so its subscription is kept in the component.
    if (spawner != nullptr) {
        _strikeDroneDestroyed =
            spawner->OnStrikeDroneDestroyed().Subscribe([this](glm::vec3 position, EnemyId hit) {
                losses.push_back({position, hit});
            });
    }
}

}  // namespace game::testing
