#pragma once
// What a ray cast found: where and at what distance along the ray it met which collider.

#include <glm/vec3.hpp>

namespace engine {

class Collider;
class Rigidbody;

struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // of the surface that was hit, unit length
    float distance = 0.0f;
    Collider* collider = nullptr;

    // The body the collider moves with, or null for a static collider.
    Rigidbody* GetRigidbody() const;
};

}  // namespace engine
