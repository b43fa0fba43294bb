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

// Without a parent the copy goes into the running world (a template may live elsewhere); with
// one, into the parent's. What is destroyed or kept goes from its own world.
GameObject& Instantiate(const GameObject& original, Transform& parent) {
    return ObjectTree::Clone(parent.GetGameObject().GetWorld(), original, &parent);
}

GameObject& Instantiate(const GameObject& original, const glm::vec3& position,
                        const glm::quat& rotation) {
    const ObjectTree::Placement placement{position, rotation};
    return ObjectTree::Clone(World::Current(), original, nullptr, &placement);
}

void Destroy(GameObject& object) {
    object.GetWorld().Destroy(object);
}

void Destroy(Component& component) {
    World& world =
        component.HasGameObject() ? component.GetGameObject().GetWorld() : World::Current();
    world.Destroy(component);
}

void DontDestroyOnLoad(GameObject& object) {
    object.GetWorld().MoveToKeptScene(object);
}

}  // namespace engine
