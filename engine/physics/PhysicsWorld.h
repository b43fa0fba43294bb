#pragma once
// The Bullet world behind the physics components. Rigid bodies and colliders register while they
// are enabled; placement in the Bullet world (which body a collider moves with, compound shapes,
// mass properties) is brought up to date lazily, before a step or a query. One Step is exactly
// one fixed step: transforms in, the step's forces, gravity and drag, one Bullet step, transforms
// out, then contact reports. A steady step allocates nothing.

#include <cstddef>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsQueries.h"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionShape;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btOverlapFilterCallback;
class btSequentialImpulseConstraintSolver;

namespace engine {

class Collider;
class ProxyWatch;
class Rigidbody;
struct BodyProxy;
struct ColliderProxy;

class PhysicsWorld {
public:
    explicit PhysicsWorld(PhysicsLayers layers = {});
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of the running engine, or null (no engine, or a build without physics).
    static PhysicsWorld* Current();

    void Add(Rigidbody& rigidbody);
    void Remove(Rigidbody& rigidbody);
    void Add(Collider& collider);
    void Remove(Collider& collider);
    // Something that decides placement or mass changed (trigger flag, mass, kinematic, size).
    void MarkDirty() { _dirty = true; }
    // A body whose transform was moved takes the new pose now (the transform wins).
    void SyncBody(BodyProxy& body) { SyncBodyIn(body); }
    // A body placed through its Rigidbody: only its bounding box is brought up to date before the
    // next query, so many bodies set each step do not each cost a pass over the whole world.
    void MarkMoved(BodyProxy& body);
    // Drops every pair so that all are filtered anew (after the layer matrix changed).
    void RefreshPairs();

    void Step(float deltaTime);
    // Brings placement up to date now.
    void Resolve();
    // Transforms in and bounding boxes current, once per frame or step, for ray casts and
    // overlap queries.
    void PrepareQueries();
    void InvalidateQueries() { _queriesReady = false; }
    // How many bodies and colliders the last bringing-in read from their transforms: those
    // moved, turned, scaled or re-parented since the one before.
    std::size_t ReadInLastSync() const { return _readInLastSync; }

    const glm::vec3& Gravity() const { return _gravity; }
    void SetGravity(const glm::vec3& gravity) { _gravity = gravity; }
    PhysicsLayers& Layers() { return _layers; }
    const PhysicsLayers& Layers() const { return _layers; }
    PhysicsQueries& Queries() { return _queries; }

    // For queries and contacts: the collider behind a Bullet object (and child index of a body).
    ColliderProxy* ColliderAt(const btCollisionObject& object, int childIndex) const;
    bool LayersTouch(const ColliderProxy& a, const ColliderProxy& b) const;
    // The broadphase test: may these two Bullet objects touch at all?
    bool ObjectsMayTouch(const btCollisionObject& a, const btCollisionObject& b) const;
    btDiscreteDynamicsWorld& Bullet() { return *_world; }
    btBroadphaseInterface& Broadphase() { return *_broadphase; }

private:
    friend class ProxyWatch;

    void Queue(ProxyWatch& watch);
    void Unqueue(ProxyWatch& watch);
    BodyProxy* FindBody(const Collider& collider) const;
    void Place(ColliderProxy& proxy, BodyProxy* body);
    void Unplace(ColliderProxy& proxy);
    void Build(ColliderProxy& proxy);
    void UpdateMass(BodyProxy& body);
    void ConfigureMotion(BodyProxy& body, bool kinematic, btCollisionShape& shape);
    void SyncIn();
    void SyncBodyIn(BodyProxy& body);
    void SyncColliderIn(ColliderProxy& proxy);
    void ApplyForces(float deltaTime);
    void SyncOut();
    void UpdateMovedAabbs();
    void ForgetMovedBodies();
    void ForgetMoved(const BodyProxy& body);

    PhysicsLayers _layers;
    glm::vec3 _gravity{0.0f, -9.81f, 0.0f};

    std::unique_ptr<btDefaultCollisionConfiguration> _configuration;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btBroadphaseInterface> _broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
    std::unique_ptr<btDiscreteDynamicsWorld> _world;
    std::unique_ptr<btOverlapFilterCallback> _filter;

    std::vector<std::unique_ptr<BodyProxy>> _bodies;         // registration order
    std::vector<std::unique_ptr<ColliderProxy>> _colliders;  // registration order
    std::uint64_t _nextSerial = 1;
    std::vector<float> _massScratch;
    std::vector<BodyProxy*> _movedBodies;  // placed through the API since the last full sync
    std::vector<ProxyWatch*> _changed;     // transforms changed since the last sync, once each
    std::size_t _readInLastSync = 0;
    bool _dirty = false;
    bool _queriesReady = false;

    ContactTracker _contacts;
    PhysicsQueries _queries;
};

}  // namespace engine
