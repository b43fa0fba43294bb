/*
 * Keeps a Bullet world in line with the rigid bodies and colliders registered with it. Add and
 * Remove only create or drop proxies and mark the world dirty; Resolve later decides where each
 * collider belongs and calls Unplace, Build and Place in that order. A solid, non-concave collider
 * under a body becomes a child of that body's compound, while others get a collision object of
 * their own. Transform changes gather in one queue that the sync before a step or query empties.
 * Proxies are owned here, and components hold plain pointers to them that must be cleared before a
 * proxy goes.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BodyProxy.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderProxy.h"
#include "engine/physics/PhysicsCallbacks.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

PhysicsWorld* g_current = nullptr;

constexpr float kFriction = 0.6f;

btTransform OffsetOf(const ColliderShape& built) {
    return ToBullet(built.offset, built.rotation);
}

glm::vec3 AbsScale(const Transform& transform) {
    return glm::abs(transform.GetLossyScale());
}

}  // namespace

PhysicsWorld::PhysicsWorld(PhysicsLayers layers) : _layers(std::move(layers)), _queries(*this) {
    _configuration = std::make_unique<btDefaultCollisionConfiguration>();
    _dispatcher = std::make_unique<btCollisionDispatcher>(_configuration.get());
    _broadphase = std::make_unique<btDbvtBroadphase>();
    _solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    _world = std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(),
                                                       _solver.get(), _configuration.get());
    // Gravity and drag are applied by Step itself, so Bullet's own stay off.
    _world->setGravity(btVector3(0, 0, 0));
    // Only moving objects get new bounding boxes each step; moved static ones are updated
    // when they are found moved.
    _world->setForceUpdateAllAabbs(false);
    // Sinking in is always undone apart from the velocities, so being pushed out of a surface
    // never adds speed or spin.
    _world->getSolverInfo().m_splitImpulsePenetrationThreshold = 0.0f;
    // Set before anything is added, so that no pair is formed unfiltered.
    _filter = MakePairFilter(*this);
    _world->getPairCache()->setOverlapFilterCallback(_filter.get());
    InstallBulletCallbacks();
    _bodies.reserve(256);
    _colliders.reserve(1024);
    g_current = this;
}

PhysicsWorld::~PhysicsWorld() {
    if (g_current == this) {
        g_current = nullptr;
    }
    // Components that outlive the world must not reach back into it.
    for (auto& proxy : _colliders) {
        // Colliders come off before bodies: Unplace may give a body its compound back, which takes
        // the body out of the world and adds it again.
        Unplace(*proxy);
        proxy->collider->_proxy = nullptr;
    }
    for (auto& body : _bodies) {
        _world->removeRigidBody(body->body.get());
        body->rigidbody->_proxy = nullptr;
    }
    _colliders.clear();
    _bodies.clear();
    RemoveBulletCallbacks();
}

PhysicsWorld* PhysicsWorld::Current() {
    return g_current;
}

// Adding twice does nothing. Colliders are not looked for here; the next Resolve finds those that
// belong to this body, so the order in which the two are added does not matter.
void PhysicsWorld::Add(Rigidbody& rigidbody) {
    if (rigidbody._proxy != nullptr) {
        return;
    }
    auto proxy = std::make_unique<BodyProxy>();
    proxy->world = this;
    proxy->rigidbody = &rigidbody;
    // A flat child list: bodies have few colliders, and a tree would allocate per ray test.
    proxy->compound = std::make_unique<btCompoundShape>(false);
    // No motion state: poses are written to the body and read from it directly by the sync code.
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, proxy->compound.get(),
                                                  btVector3(1, 1, 1));
    info.m_friction = kFriction;
    proxy->body = std::make_unique<btRigidBody>(info);
    btRigidBody& body = *proxy->body;
    body.setUserIndex(kBodyObject);
    body.setUserPointer(proxy.get());
    body.setFlags(BT_DISABLE_WORLD_GRAVITY);  // no gyroscopic terms: torques act as given
    body.setGravity(btVector3(0, 0, 0));
    body.setDamping(0.0f, 0.0f);
    body.setActivationState(DISABLE_DEACTIVATION);

    const Transform& transform = rigidbody.GetTransform();
    proxy->syncedPosition = transform.GetPosition();
    proxy->syncedRotation = transform.GetRotation();
    body.setCenterOfMassTransform(ToBullet(proxy->syncedPosition, proxy->syncedRotation));
    // Starts from the velocities kept in the component, where Remove stores them, so a body taken
    // out and added again keeps its motion.
    body.setLinearVelocity(ToBullet(rigidbody._velocity));
    body.setAngularVelocity(ToBullet(rigidbody._angularVelocity));
    _world->addRigidBody(&body);

    rigidbody._proxy = proxy.get();
    proxy->watch.world = this;
    proxy->watch.body = proxy.get();
    proxy->watch.Watch(rigidbody.GetTransform());
    _bodies.push_back(std::move(proxy));
    // Each list holds an entry at most once, so with 3 bodies and 5 colliders _changed never needs
    // more than 8 places.
    _movedBodies.reserve(_bodies.size());
    _changed.reserve(_bodies.size() + _colliders.size());
    // Queued without having moved, so that the next sync reads the transform and thereby arms the
    // watch.
    Queue(_bodies.back()->watch);
    _dirty = true;
    _queriesReady = false;
}

void PhysicsWorld::Remove(Rigidbody& rigidbody) {
    BodyProxy* proxy = rigidbody._proxy;
    if (proxy == nullptr) {
        return;
    }
    rigidbody._velocity = ToGlm(proxy->body->getLinearVelocity());
    rigidbody._angularVelocity = ToGlm(proxy->body->getAngularVelocity());
    // Its colliders stay registered and only lose their place. This must come before the body
    // leaves the world, since Unplace may take it out and add it back; the next Resolve places
    // them under another body or on their own.
    for (auto& collider : _colliders) {
        if (collider->body == proxy) {
            Unplace(*collider);
        }
    }
    _world->removeRigidBody(proxy->body.get());
    // Both lists hold plain pointers into the proxy, so they must let go before the erase below
    // frees it.
    ForgetMoved(*proxy);
    Unqueue(proxy->watch);
    rigidbody._proxy = nullptr;
    const auto it = std::find_if(_bodies.begin(), _bodies.end(),
                                 [proxy](const auto& b) { return b.get() == proxy; });
    _bodies.erase(it);
    _dirty = true;
    _queriesReady = false;
}

void PhysicsWorld::Add(Collider& collider) {
    if (collider._proxy != nullptr) {
        return;
    }
    auto proxy = std::make_unique<ColliderProxy>();
    proxy->world = this;
    proxy->collider = &collider;
    proxy->serial = _nextSerial++;
    collider._proxy = proxy.get();
    proxy->watch.world = this;
    proxy->watch.collider = proxy.get();
    proxy->watch.Watch(collider.GetTransform());
    _colliders.push_back(std::move(proxy));
    _changed.reserve(_bodies.size() + _colliders.size());
    Queue(_colliders.back()->watch);
    _dirty = true;
    _queriesReady = false;
}

void PhysicsWorld::Remove(Collider& collider) {
    ColliderProxy* proxy = collider._proxy;
    if (proxy == nullptr) {
        return;
    }
    Unplace(*proxy);
    Unqueue(proxy->watch);
    collider._proxy = nullptr;
    const auto it = std::find_if(_colliders.begin(), _colliders.end(),
                                 [proxy](const auto& c) { return c.get() == proxy; });
    _colliders.erase(it);
    _dirty = true;
    _queriesReady = false;
}

// Only notes the change. Ten moves between two syncs leave one entry, and the pose is read once,
// at the sync.
void ProxyWatch::OnTransformChanged() {
    world->Queue(*this);
}

void PhysicsWorld::Queue(ProxyWatch& watch) {
    if (!watch.queued) {
        watch.queued = true;
        _changed.push_back(&watch);  // capacity reserved for every body and collider
    }
}

void PhysicsWorld::Unqueue(ProxyWatch& watch) {
    if (watch.queued) {
        watch.queued = false;
        std::erase(_changed, &watch);
    }
}

// Walks up from the collider's own object to the nearest Rigidbody that is registered. One without
// a proxy is passed over and the search goes on to its parents; null means the collider stands
// alone.
BodyProxy* PhysicsWorld::FindBody(const Collider& collider) const {
    for (const Transform* t = &collider.GetTransform(); t != nullptr; t = t->GetParent()) {
        if (const auto* rigidbody = t->GetGameObject().GetComponent<Rigidbody>()) {
            if (rigidbody->_proxy != nullptr) {
                return rigidbody->_proxy;
            }
        }
    }
    return nullptr;
}

void PhysicsWorld::Resolve() {
    if (!_dirty) {
        return;
    }
    // Cleared before the loop, not after: Unplace sets it again when it takes out a child, which
    // leaves another pass due.
    _dirty = false;
    _queriesReady = false;
    for (auto& owned : _colliders) {
        ColliderProxy& proxy = *owned;
        BodyProxy* body = FindBody(*proxy.collider);
        // Before the first Build it is unknown whether the shape is concave, so this may be wrong
        // then. That does no harm: an unplaced proxy is never skipped below, and Place decides
        // again from the built shape.
        const bool wantsChild = body != nullptr && !proxy.collider->IsTrigger() &&
                                !(proxy.built.shape && proxy.built.concave);
        const bool isChild = proxy.placed && proxy.childIndex >= 0;
        // Compares with the flag the object was placed with. A wall without a body that becomes a
        // trigger has the same body and is no child before or after, so only this test notices it.
        const bool triggerChanged =
            proxy.object &&
            ((proxy.object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) !=
             0) != proxy.collider->IsTrigger();
        if (proxy.placed && !proxy.shapeDirty && proxy.body == body && isChild == wantsChild &&
            !triggerChanged) {
            continue;
        }
        // Has to precede Build, which frees the old shape while an object or compound could still
        // point at it.
        Unplace(proxy);
        if (proxy.shapeDirty || !proxy.built.shape) {
            Build(proxy);
        }
        Place(proxy, body);
    }
    // After all placements, so a body that gained eight colliders has its mass worked out once.
    for (auto& body : _bodies) {
        if (body->massDirty || body->kinematic != body->rigidbody->_isKinematic) {
            UpdateMass(*body);
        }
    }
}

void PhysicsWorld::Build(ColliderProxy& proxy) {
    const Transform& transform = proxy.collider->GetTransform();
    // Remembered for SyncColliderIn, which asks for a new shape when the scale differs. Signs are
    // dropped: a scale of (-2, 1, 1) builds as (2, 1, 1).
    proxy.syncedScale = AbsScale(transform);
    proxy.built = proxy.collider->BuildShape(proxy.syncedScale);
    if (!proxy.built.shape) {
        // A collider with nothing to build still gets a shape, so placement needs no null case and
        // Resolve does not rebuild it each time.
        proxy.built.shape = std::make_unique<btEmptyShape>();
    }
    proxy.built.shape->setUserPointer(&proxy);
    proxy.shapeDirty = false;
}

// Expects a proxy that is built and not placed.
void PhysicsWorld::Place(ColliderProxy& proxy, BodyProxy* body) {
    Collider& collider = *proxy.collider;
    const Transform& transform = collider.GetTransform();
    proxy.syncedPosition = transform.GetPosition();
    proxy.syncedRotation = transform.GetRotation();
    proxy.body = body;
    proxy.placed = true;
    const btTransform offset = OffsetOf(proxy.built);

    if (body != nullptr && !collider.IsTrigger() && !proxy.built.concave) {
        const Transform& bodyTransform = body->rigidbody->GetTransform();
        const glm::quat unrotate = glm::conjugate(bodyTransform.GetRotation());
        // The collider's pose as seen from the body. With the body at (10, 0, 0) turned 90 degrees
        // about Y and the collider at (10, 0, -1), the difference (0, 0, -1) turns back to (1, 0,
        // 0).
        const glm::vec3 position = unrotate * (proxy.syncedPosition - bodyTransform.GetPosition());
        proxy.local = ToBullet(position, unrotate * proxy.syncedRotation) * offset;
        // The index must match the child's index in the compound, as ColliderAt uses it to get
        // from a Bullet child to its collider.
        proxy.childIndex = static_cast<int>(body->children.size());
        body->children.push_back(&proxy);
        // The compound is laid out around the body's principal frame, not its transform, hence the
        // inverse. UpdateMass lays the children out anew once the mass is known.
        body->compound->addChildShape(body->principal.inverse() * proxy.local,
                                      proxy.built.shape.get());
        body->massDirty = true;
        return;
    }

    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(proxy.built.shape.get());
    object->setUserIndex(kStandaloneObject);
    object->setUserPointer(&proxy);
    object->setFriction(kFriction);
    object->setWorldTransform(ToBullet(proxy.syncedPosition, proxy.syncedRotation) * offset);
    if (collider.IsTrigger()) {
        // Neither static nor kinematic, so it meets static colliders too; never solid.
        object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
        object->setActivationState(DISABLE_DEACTIVATION);
    } else {
        // With a body, this is a concave shape that rides along: kinematic, and moved by
        // SyncColliderIn rather than by the solver.
        int flags = body != nullptr ? btCollisionObject::CF_KINEMATIC_OBJECT
                                    : btCollisionObject::CF_STATIC_OBJECT;
        if (proxy.built.edges) {
            flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;  // inner edges smoothed
        }
        object->setCollisionFlags(flags);
        // Asleep: its bounding box is refreshed only when it is found moved.
        object->setActivationState(ISLAND_SLEEPING);
    }
    // Last, because adding can form pairs at once, and ObjectsMayTouch then reads the user index,
    // the user pointer and the proxy's body.
    _world->addCollisionObject(object.get());
    proxy.object = std::move(object);
}

// Undoes Place but keeps the built shape, so a collider that only changes body is placed again
// without a rebuild. Does nothing if not placed.
void PhysicsWorld::Unplace(ColliderProxy& proxy) {
    if (!proxy.placed) {
        return;
    }
    if (proxy.object) {
        _world->removeCollisionObject(proxy.object.get());
        proxy.object.reset();
    } else if (proxy.childIndex >= 0 && proxy.body != nullptr) {
        BodyProxy& body = *proxy.body;
        const auto index = static_cast<std::size_t>(proxy.childIndex);
        if (body.body->getCollisionShape() == proxy.built.shape.get()) {
            // It was the body's own shape: the body must not keep pointing at it.
            ConfigureMotion(body, body.kinematic, *body.compound);
        }
        // Bullet moves the last child into the gap; the list follows.
        body.compound->removeChildShapeByIndex(proxy.childIndex);
        // Removing index 0 of A, B, C leaves C, B, and C's childIndex becomes 0. If the proxy is
        // itself the last child, it is copied onto itself and popped.
        body.children[index] = body.children.back();
        body.children[index]->childIndex = proxy.childIndex;
        body.children.pop_back();
        body.massDirty = true;
        // Makes the next Resolve run, which works out the mass of the body left behind.
        _dirty = true;
    }
    proxy.childIndex = -1;
    proxy.body = nullptr;
    proxy.placed = false;
}

}  // namespace engine
