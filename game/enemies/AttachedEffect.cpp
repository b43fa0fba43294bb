/*
 * Hands the effect's path and its own transform to SpawnEffect on Start.
 */
#include "game/enemies/AttachedEffect.h"

#include "engine/core/GameObject.h"
#include "game/drones/EffectSpawn.h"

namespace game {

void AttachedEffect::Start() {
    SpawnEffect(_prefab, GetTransform());
}

}  // namespace game
