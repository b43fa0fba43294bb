#pragma once
// The physics' record of one enabled collider (physics sources only): its built shape and where
// the shape lives in the Bullet world, either as a child of its body's compound shape or as a
// collision object of its own (static colliders, triggers, meshes that ride on a kinematic body).

#include <cstdint>
#include <memory>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include "engine/physics/ColliderShape.h"
#include "engine/physics/ProxyWatch.h"

namespace engine {

class Collider;
class PhysicsWorld;
struct BodyProxy;

// Stored in btCollisionObject::getUserIndex() to tell the two kinds of objects apart.
inline constexpr int kStandaloneObject = 1;
inline constexpr int kBodyObject = 2;

struct ColliderProxy {
    PhysicsWorld* world = nullptr;
    Collider* collider = nullptr;
    std::uint64_t serial = 0;  // registration order; keeps contact reports in a stable order
    ColliderShape built;
    bool shapeDirty = true;

    BodyProxy* body = nullptr;                       // the body it moves with, or null
    std::unique_ptr<btCollisionObject> object;       // when it stands alone
    int childIndex = -1;                             // when it is a child of body's compound
    btTransform local = btTransform::getIdentity();  // in the body's transform frame
    bool placed = false;

    glm::vec3 syncedPosition{0.0f};
    glm::quat syncedRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 syncedScale{1.0f};
    ProxyWatch watch;  // on the collider's transform
};

}  // namespace engine
