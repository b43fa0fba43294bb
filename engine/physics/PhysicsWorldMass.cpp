// PhysicsWorld: a body's mass properties from its solid colliders, its Bullet shape, and how
// Bullet moves it (dynamic or kinematic).

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/BodyProxy.h"
#include "engine/physics/ColliderProxy.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// Each collider's share of the mass follows its volume.
float ShareOf(const BodyProxy& proxy, std::size_t index, float mass) {
    float total = 0.0f;
    for (const ColliderProxy* child : proxy.children) {
        total += child->built.volume;
    }
    const auto count = static_cast<float>(proxy.children.size());
    return total > 0.0f ? mass * proxy.children[index]->built.volume / total : mass / count;
}

}  // namespace

void PhysicsWorld::UpdateMass(BodyProxy& proxy) {
    proxy.massDirty = false;
    const Rigidbody& rigidbody = *proxy.rigidbody;
    btRigidBody& body = *proxy.body;
    btCompoundShape& compound = *proxy.compound;
    const float mass = std::max(rigidbody._mass, 1e-7f);
    const int count = compound.getNumChildShapes();
    const btTransform pose = body.getWorldTransform() * proxy.principal.inverse();

    btTransform principal = btTransform::getIdentity();
    // A body without solid colliders turns like a ball of half a metre radius.
    btVector3 inertia = btVector3(1, 1, 1) * (0.1f * mass);
    btCollisionShape* shape = &compound;
    if (count == 1 && compound.getChildShape(0)->isConvex()) {
        // One convex collider is the body's own shape, centred on it: Bullet then sweeps it
        // when it moves fast, which it cannot do for a compound.
        principal = proxy.children[0]->local;
        shape = compound.getChildShape(0);
        shape->calculateLocalInertia(mass, inertia);
        compound.updateChildTransform(0, btTransform::getIdentity(), true);
    } else if (count > 0) {
        _massScratch.resize(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            const auto index = static_cast<std::size_t>(i);
            _massScratch[index] = ShareOf(proxy, index, mass);
            compound.updateChildTransform(i, proxy.children[index]->local, false);
        }
        compound.calculatePrincipalAxisTransform(_massScratch.data(), principal, inertia);
        const btTransform unshift = principal.inverse();
        for (int i = 0; i < count; ++i) {
            compound.updateChildTransform(
                i, unshift * proxy.children[static_cast<std::size_t>(i)]->local, i + 1 == count);
        }
    } else {
        compound.recalculateLocalAabb();
    }
    const float floor = 1e-7f * mass;
    inertia.setMax(btVector3(floor, floor, floor));
    proxy.principal = principal;

    const bool kinematic = rigidbody._isKinematic;
    if (kinematic) {
        body.setMassProps(0.0f, btVector3(0, 0, 0));
    } else {
        body.setMassProps(mass, inertia);
    }
    ConfigureMotion(proxy, kinematic, *shape);
    body.updateInertiaTensor();
    body.setCenterOfMassTransform(pose * principal);

    // A body that moves more than half its thickness in a step is swept, so that a fast drone
    // cannot pass through a thin wall between two steps.
    btVector3 low, high;
    shape->getAabb(btTransform::getIdentity(), low, high);
    const btVector3 half = (high - low) * 0.5f;
    const float halfThickness =
        count > 0 ? std::max(0.01f, std::min({half.x(), half.y(), half.z()})) : 0.0f;
    body.setCcdMotionThreshold(halfThickness);
    body.setCcdSweptSphereRadius(0.9f * halfThickness);
    _queriesReady = false;
}

void PhysicsWorld::ConfigureMotion(BodyProxy& proxy, bool kinematic, btCollisionShape& shape) {
    btRigidBody& body = *proxy.body;
    // setMassProps marks a massless body static; a kinematic one is not.
    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (kinematic) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    if (kinematic == proxy.kinematic && &shape == body.getCollisionShape()) {
        body.setCollisionFlags(flags);
        return;
    }
    // Out and back in, so Bullet files it anew and its pairs pass the filter again.
    _world->removeRigidBody(&body);
    body.setCollisionFlags(flags);
    body.setCollisionShape(&shape);
    if (kinematic && !proxy.kinematic) {
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
    }
    _world->addRigidBody(&body);
    body.setActivationState(DISABLE_DEACTIVATION);
    proxy.kinematic = kinematic;
}

}  // namespace engine
