#pragma once
// Places a look-only effect (a prefab under Resources: particles, a decal) into the world. The
// effect owns its own end; a path that names no prefab places nothing and play goes on.

#include <string_view>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// Free in the world at `position`, turned by `rotation`.
engine::GameObject* SpawnEffect(std::string_view prefab, const glm::vec3& position,
                                const glm::quat& rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f));

// A child of `parent` at its origin, so it moves and ends with it.
engine::GameObject* SpawnEffect(std::string_view prefab, engine::Transform& parent);

}  // namespace game
