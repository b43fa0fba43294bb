#pragma once
// The Bullet shape a collider builds for the physics, with whatever the shape reads from (mesh
// triangles, heights), where it sits in the collider's object and how much volume it holds (the
// share of its body's mass). Built again whenever the collider's size or its object's scale
// changes.

#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

class btCollisionShape;
class btStridingMeshInterface;
struct btTriangleInfoMap;

namespace engine {

struct ColliderShape {
    ColliderShape();
    ~ColliderShape();
    ColliderShape(ColliderShape&& other) noexcept;
    ColliderShape& operator=(ColliderShape&& other) noexcept;

    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btStridingMeshInterface> triangles;  // a mesh shape reads these
    std::vector<float> heights;                          // a height field reads these
    // Which triangle edges are inner ones, so that a ball rolls over them smoothly.
    std::unique_ptr<btTriangleInfoMap> edges;
    glm::vec3 offset{0.0f};                      // in the object's axes, scaled
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // relative to the object
    float volume = 0.0f;
    // Triangle meshes and height fields: never part of a moving body's solid shape.
    bool concave = false;
};

}  // namespace engine
