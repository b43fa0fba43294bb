/*
 * Loads a prefab by path and instantiates it either at a world pose or under a parent, with both
 * overloads sharing one lookup and returning null when it finds nothing.
 */
#include "game/drones/EffectSpawn.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"

namespace game {

namespace {

// Null for an empty path or while there is no current Resources, so Current() is not called
// without one.
const engine::GameObject* Template(std::string_view prefab) {
    if (prefab.empty() || !engine::Resources::HasCurrent()) {
        return nullptr;
    }
    return engine::Resources::Current().LoadPrefab(prefab);
}

}  // namespace

engine::GameObject* SpawnEffect(std::string_view prefab, const glm::vec3& position,
                                const glm::quat& rotation) {
    const engine::GameObject* original = Template(prefab);
    return original != nullptr ? &engine::Instantiate(*original, position, rotation) : nullptr;
}

engine::GameObject* SpawnEffect(std::string_view prefab, engine::Transform& parent) {
    const engine::GameObject* original = Template(prefab);
    return original != nullptr ? &engine::Instantiate(*original, parent) : nullptr;
}

}  // namespace game
