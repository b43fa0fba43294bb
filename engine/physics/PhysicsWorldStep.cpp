// PhysicsWorld: the fixed step (transforms in, forces, simulation, transforms out, contacts) and
// the broadphase filter.

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BodyProxy.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderProxy.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

bool SameScale(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 d = glm::abs(a - b);
    const glm::vec3 limit = 1e-5f * glm::max(glm::abs(a), glm::vec3(1.0f));
    return d.x <= limit.x && d.y <= limit.y && d.z <= limit.z;
}

bool SameTransform(const btTransform& a, const btTransform& b) {
    const btVector3 d = a.getOrigin() - b.getOrigin();
    const btQuaternion qa = a.getRotation();
    const btQuaternion qb = b.getRotation();
    // Within a fifth of a millimetre and a tiny turn: rounding as the body moves is no move.
    // q and -q are the same turn.
    return d.length2() < 4e-8f && std::abs(std::abs(qa.dot(qb)) - 1.0f) < 1e-6f;
}

}  // namespace

void PhysicsWorld::Step(float deltaTime) {
    Resolve();
    SyncIn();
    ApplyForces(deltaTime);
    // No sub-steps: exactly one fixed step, so the result never depends on the frame rate.
    _world->stepSimulation(deltaTime, 0, deltaTime);
    SyncOut();
    _queriesReady = false;
    ForgetMovedBodies();  // the step updated every box
    _contacts.Collect(*this, *_dispatcher);
    _contacts.Dispatch();
}

void PhysicsWorld::PrepareQueries() {
    Resolve();
    if (_queriesReady) {
        UpdateMovedAabbs();
        return;
    }
    SyncIn();
    _world->updateAabbs();
    _queriesReady = true;
    ForgetMovedBodies();  // every box is current now
}

void PhysicsWorld::MarkMoved(BodyProxy& body) {
    if (!body.aabbStale) {
        body.aabbStale = true;
        _movedBodies.push_back(&body);  // capacity reserved as bodies are added
    }
}

void PhysicsWorld::UpdateMovedAabbs() {
    for (BodyProxy* body : _movedBodies) {
        _world->updateSingleAabb(body->body.get());
    }
    ForgetMovedBodies();
}

void PhysicsWorld::ForgetMovedBodies() {
    for (BodyProxy* body : _movedBodies) {
        body->aabbStale = false;
    }
    _movedBodies.clear();
}

void PhysicsWorld::ForgetMoved(const BodyProxy& body) {
    if (body.aabbStale) {
        std::erase(_movedBodies, &body);
    }
}

void PhysicsWorld::SyncIn() {
    // Only what its transform said moved; reading it arms its watch for the next change. Bodies
    // first, as child colliders are placed relative to them.
    for (ProxyWatch* watch : _changed) {
        if (watch->body != nullptr) {
            SyncBodyIn(*watch->body);
        }
    }
    for (ProxyWatch* watch : _changed) {
        watch->queued = false;
        if (watch->collider != nullptr) {
            SyncColliderIn(*watch->collider);
        }
    }
    _readInLastSync = _changed.size();
    _changed.clear();
    for (auto& body : _bodies) {
        if (body->massDirty) {
            UpdateMass(*body);
        }
    }
    // A collider whose object was scaled gets a new shape.
    if (_dirty) {
        Resolve();
    }
}

void PhysicsWorld::SyncBodyIn(BodyProxy& proxy) {
    const Transform& transform = proxy.rigidbody->GetTransform();
    const glm::vec3 position = transform.GetPosition();
    const glm::quat rotation = transform.GetRotation();
    if (position == proxy.syncedPosition && rotation == proxy.syncedRotation) {
        return;
    }
    // Moved by someone else: the transform wins.
    const btTransform pose = ToBullet(position, rotation) * proxy.principal;
    if (proxy.kinematic) {
        // Bullet turns the move into the kinematic body's velocity for this step.
        proxy.body->setWorldTransform(pose);
    } else {
        proxy.body->setCenterOfMassTransform(pose);
    }
    proxy.syncedPosition = position;
    proxy.syncedRotation = rotation;
    proxy.movedByApi = false;
}

void PhysicsWorld::SyncColliderIn(ColliderProxy& proxy) {
    if (!proxy.placed) {
        return;
    }
    const Transform& transform = proxy.collider->GetTransform();
    if (!SameScale(glm::abs(transform.GetLossyScale()), proxy.syncedScale)) {
        proxy.shapeDirty = true;
        _dirty = true;
        return;
    }
    if (proxy.object) {
        const glm::vec3 position = transform.GetPosition();
        const glm::quat rotation = transform.GetRotation();
        if (position == proxy.syncedPosition && rotation == proxy.syncedRotation) {
            return;
        }
        proxy.object->setWorldTransform(ToBullet(position, rotation) *
                                        ToBullet(proxy.built.offset, proxy.built.rotation));
        if (!proxy.object->isActive()) {
            _world->updateSingleAabb(proxy.object.get());  // asleep: the step would not
        }
        proxy.syncedPosition = position;
        proxy.syncedRotation = rotation;
        return;
    }
    BodyProxy& body = *proxy.body;
    const Transform& bodyTransform = body.rigidbody->GetTransform();
    if (&bodyTransform == &transform) {
        return;  // on the body's own object: its place in the body never changes
    }
    // A collider on a child object may have been moved within the body.
    const glm::quat unrotate = glm::conjugate(bodyTransform.GetRotation());
    const glm::vec3 position = unrotate * (transform.GetPosition() - bodyTransform.GetPosition());
    const btTransform local = ToBullet(position, unrotate * transform.GetRotation()) *
                              ToBullet(proxy.built.offset, proxy.built.rotation);
    if (!SameTransform(local, proxy.local)) {
        proxy.local = local;
        body.massDirty = true;
    }
}

void PhysicsWorld::ApplyForces(float deltaTime) {
    const btVector3 gravityStep = ToBullet(_gravity) * deltaTime;
    for (auto& proxy : _bodies) {
        Rigidbody& rigidbody = *proxy->rigidbody;
        if (!proxy->kinematic) {
            btRigidBody& body = *proxy->body;
            btVector3 velocity = body.getLinearVelocity() +
                                 ToBullet(rigidbody._linearImpulse) * body.getInvMass() +
                                 ToBullet(rigidbody._velocityChange);
            if (rigidbody._useGravity) {
                velocity += gravityStep;
            }
            velocity /= 1.0f + deltaTime * std::max(rigidbody._linearDrag, 0.0f);

            btVector3 spin = body.getAngularVelocity() +
                             body.getInvInertiaTensorWorld() * ToBullet(rigidbody._angularImpulse) +
                             ToBullet(rigidbody._angularVelocityChange);
            spin /= 1.0f + deltaTime * std::max(rigidbody._angularDrag, 0.0f);
            const float maxSpin = std::max(rigidbody._maxAngularVelocity, 0.0f);
            if (spin.length2() > maxSpin * maxSpin) {
                spin *= maxSpin / spin.length();
            }
            body.setLinearVelocity(velocity);
            body.setAngularVelocity(spin);
        }
        proxy->velocityBefore = proxy->body->getLinearVelocity();
        proxy->spinBefore = proxy->body->getAngularVelocity();
        rigidbody.ClearAccumulated();
    }
}

void PhysicsWorld::SyncOut() {
    for (auto& proxy : _bodies) {
        if (proxy->kinematic && !proxy->movedByApi) {
            continue;
        }
        const btTransform pose = proxy->body->getWorldTransform() * proxy->principal.inverse();
        Transform& transform = proxy->rigidbody->GetTransform();
        transform.SetPositionAndRotation(ToGlm(pose.getOrigin()), ToGlm(pose.getRotation()));
        // Read back: a child's world values go through its parent and may round differently.
        proxy->syncedPosition = transform.GetPosition();
        proxy->syncedRotation = transform.GetRotation();
        proxy->movedByApi = false;
    }
}

bool PhysicsWorld::ObjectsMayTouch(const btCollisionObject& a, const btCollisionObject& b) const {
    struct Side {
        const BodyProxy* body = nullptr;  // the body itself, or the one a collider rides on
        const ColliderProxy* standalone = nullptr;
        const ColliderProxy* layered = nullptr;  // the one collider whose layer decides here
        bool dynamic = false;
        bool trigger = false;
    };
    const auto describe = [](const btCollisionObject& object) {
        Side side;
        if (object.getUserIndex() == kBodyObject) {
            side.body = static_cast<const BodyProxy*>(object.getUserPointer());
            side.dynamic = !side.body->kinematic;
            if (side.body->body->getCollisionShape() != side.body->compound.get() &&
                !side.body->children.empty()) {
                side.layered = side.body->children[0];
            }
        } else if (object.getUserIndex() == kStandaloneObject) {
            side.standalone = static_cast<const ColliderProxy*>(object.getUserPointer());
            side.body = side.standalone->body;
            side.trigger = side.standalone->collider->IsTrigger();
            side.layered = side.standalone;
        }
        return side;
    };
    const Side sa = describe(a);
    const Side sb = describe(b);
    if (sa.body != nullptr && sa.body == sb.body) {
        return false;  // parts of one body never meet
    }
    if (sa.trigger || sb.trigger) {
        if (sa.body == nullptr && sb.body == nullptr) {
            return false;  // a trigger reports only what moves with a body, or rides on one
        }
    } else if (!sa.dynamic && !sb.dynamic) {
        return false;  // nothing to solve between static and kinematic things
    }
    if (sa.layered != nullptr && sb.layered != nullptr) {
        return LayersTouch(*sa.layered, *sb.layered);
    }
    return true;  // a compound's children are matched layer by layer by the compound callback
}

ColliderProxy* PhysicsWorld::ColliderAt(const btCollisionObject& object, int childIndex) const {
    if (object.getUserIndex() == kStandaloneObject) {
        return static_cast<ColliderProxy*>(object.getUserPointer());
    }
    if (object.getUserIndex() == kBodyObject) {
        const auto* body = static_cast<const BodyProxy*>(object.getUserPointer());
        if (body->body->getCollisionShape() != body->compound.get()) {
            return body->children.empty() ? nullptr : body->children[0];  // its one collider
        }
        if (childIndex >= 0 && static_cast<std::size_t>(childIndex) < body->children.size()) {
            return body->children[static_cast<std::size_t>(childIndex)];
        }
    }
    return nullptr;
}

bool PhysicsWorld::LayersTouch(const ColliderProxy& a, const ColliderProxy& b) const {
    return _layers.Collides(a.collider->GetGameObject().GetLayer(),
                            b.collider->GetGameObject().GetLayer());
}

void PhysicsWorld::RefreshPairs() {
    btCollisionObjectArray& objects = _world->getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        _world->refreshBroadphaseProxy(objects[i]);
    }
}

}  // namespace engine
