#include "game/enemies/AttachedEffect.h"

#include "engine/core/TypeRegistry.h"
#include "game/drones/EffectSpawn.h"

namespace game {

ENGINE_REGISTER_TYPE(AttachedEffect);

void AttachedEffect::Start() {
    SpawnEffect(_prefab, GetTransform());
}

}  // namespace game
