/*
 * Construct notes its parent's name, or an empty one, and then detaches; Explode reports the loss
 * through the spawner before it destroys its own object.
 */
#include "tests/game/support/StandInStrikeDrone.h"

#include "engine/core/Transform.h"
#include "engine/scene/Instantiate.h"
#include "framework/core/Service.h"
#include "game/core/IDroneSpawnerService.h"
#include "tests/support/TestTypes.h"

namespace game::testing {

SORTIE_TEST_TYPE(StandInStrikeDrone);

void StandInStrikeDrone::Construct() {
    ++constructs;
    engine::Transform& transform = GetGameObject().GetTransform();
    engine::Transform* parent = transform.GetParent();
    parentAtConstruct = parent != nullptr ? parent->GetGameObject().GetName() : "";
    transform.SetParent(nullptr, true);
}

void StandInStrikeDrone::Explode(EnemyId enemyId) {
    if (_exploded) {
        return;
    }
    // Set before the spawner is called, so that an Explode raised from within that call returns at
    // the check above.
    _exploded = true;
    norix::Service* container = norix::Service::Container();
    auto* spawner = container != nullptr ? container->GetSingle<IDroneSpawnerService>() : nullptr;
    if (spawner != nullptr) {
        spawner->DestroyStrikeDrone(GetTransform().GetPosition(), enemyId);
    }
    engine::Destroy(GetGameObject());
}

}  // namespace game::testing
