#pragma once
// Creating and removing scene objects from game code: copies of templates (prefabs or live
// objects), deferred destruction at the end of the frame, and keeping objects across loads.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"

namespace engine {

// A copy of `original` at the root of the active scene, placed as the template is.
GameObject& Instantiate(const GameObject& original);
// A copy under `parent`, keeping the template's local placement.
GameObject& Instantiate(const GameObject& original, Transform& parent);
// A copy at a world position and rotation.
GameObject& Instantiate(const GameObject& original, const glm::vec3& position,
                        const glm::quat& rotation);

// The same, answering the copy's counterpart of a component of the template.
template <class T, class... Args>
requires std::is_base_of_v<Component, T> T& Instantiate(const T& templateComponent,
                                                        Args&&... args) {
    const GameObject& original = templateComponent.GetGameObject();
    GameObject& copy = Instantiate(original, std::forward<Args>(args)...);
    // The same component sits at the same index of the copy.
    const auto& from = original.Components();
    for (std::size_t i = 0; i < from.size(); ++i) {
        if (from[i].get() == &templateComponent) {
            return static_cast<T&>(*copy.Components()[i]);
        }
    }
    return *copy.GetComponent<T>();
}

// Removed at the end of the current frame (OnDisable, then OnDestroy).
void Destroy(GameObject& object);
void Destroy(Component& component);
// Keeps the root of `object` alive across single-mode scene loads.
void DontDestroyOnLoad(GameObject& object);

}  // namespace engine
