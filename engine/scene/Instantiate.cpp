/*
 * Free functions that let game code copy and destroy objects without naming the world: each
 * forwards to the current World or to ObjectTree::Clone.
 */
#include "engine/scene/Instantiate.h"

#include "engine/core/World.h"
#include "engine/scene/ObjectTree.h"

namespace engine {

GameObject& Instantiate(const GameObject& original) {
    World& world = World::Current();
    const Transform& from = original.GetTransform();
    // Without a parent, the copy is given the position and rotation read from the original's
    // transform.
    const ObjectTree::Placement placement{from.GetPosition(), from.GetRotation()};
    return ObjectTree::Clone(world, original, nullptr, &placement);
}

GameObject& Instantiate(const GameObject& original, Transform& parent) {
    // No placement is passed here, unlike in the two overloads without a parent.
    return ObjectTree::Clone(World::Current(), original, &parent);
}

GameObject& Instantiate(const GameObject& original, const glm::vec3& position,
                        const glm::quat& rotation) {
    const ObjectTree::Placement placement{position, rotation};
    return ObjectTree::Clone(World::Current(), original, nullptr, &placement);
}

void Destroy(GameObject& object) {
    World::Current().Destroy(object);
}

void Destroy(Component& component) {
    World::Current().Destroy(component);
}

void DontDestroyOnLoad(GameObject& object) {
    World::Current().MoveToKeptScene(object);
}

}  // namespace engine
