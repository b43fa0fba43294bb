#pragma once
// The physics' record of one enabled rigid body (physics sources only): the Bullet body, its
// compound shape of solid colliders, and the principal frame (centre of mass and principal
// axes) relative to the object's transform.

#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/physics/ProxyWatch.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
struct ColliderProxy;

struct BodyProxy {
    PhysicsWorld* world = nullptr;
    Rigidbody* rigidbody = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderProxy*> children;                // index = child index in `compound`
    btTransform principal = btTransform::getIdentity();  // body frame in the transform frame
    bool massDirty = true;
    bool kinematic = false;   // as the Bullet body is set up now
    bool movedByApi = false;  // pose set through the Rigidbody: the transform follows
    bool aabbStale = false;   // in the world's list of moved bodies, box not yet updated
    // Velocities going into the last step, for the impact speed of contacts it found.
    btVector3 velocityBefore{0, 0, 0};
    btVector3 spinBefore{0, 0, 0};

    glm::vec3 syncedPosition{0.0f};
    glm::quat syncedRotation{1.0f, 0.0f, 0.0f, 0.0f};
    ProxyWatch watch;  // on the rigid body's transform
};

}  // namespace engine
