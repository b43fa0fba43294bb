#pragma once
// A contact between two solid colliders, as the behaviours on one of them hear it: the other
// collider (and its body), the first contact point, the normal pointing from the other object
// towards this one, and this object's velocity relative to the other's at that point.

#include <glm/vec3.hpp>

namespace engine {

class Collider;
class Rigidbody;

struct Collision {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    glm::vec3 relativeVelocity{0.0f};
};

}  // namespace engine
