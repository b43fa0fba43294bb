/*
 * Forwards the static physics calls of game code to the current PhysicsWorld. Each call looks the
 * world up afresh and keeps no state, so it works before a world exists and after it is gone:
 * setters then do nothing and queries report no hit. Ray casts and overlaps go on to the world's
 * query object, while layer changes go to its layer table.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

glm::vec3 Physics::GetGravity() {
    const PhysicsWorld* world = PhysicsWorld::Current();
    return world != nullptr ? world->Gravity() : glm::vec3(0.0f, -9.81f, 0.0f);
}

// Without a world the value is dropped, not kept for a later one.
void Physics::SetGravity(const glm::vec3& gravity) {
    if (PhysicsWorld* world = PhysicsWorld::Current()) {
        world->SetGravity(gravity);
    }
}

// The null check comes first and short-circuits; hit is written only when the result is true, so
// callers must not read it after a miss.
bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                      std::uint32_t layerMask, RaycastHit& hit, QueryTriggers triggers) {
    PhysicsWorld* world = PhysicsWorld::Current();
    return world != nullptr &&
           world->Queries().Raycast(origin, direction, maxDistance, layerMask, triggers, hit);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask, RaycastHit& hit,
                      QueryTriggers triggers) {
    return Raycast(ray.origin, ray.direction, maxDistance, layerMask, hit, triggers);
}

std::span<Collider* const> Physics::OverlapSphere(const glm::vec3& centre, float radius,
                                                  std::uint32_t layerMask, QueryTriggers triggers) {
    PhysicsWorld* world = PhysicsWorld::Current();
    if (world == nullptr) {
        return {};
    }
    return world->Queries().OverlapSphere(centre, radius, layerMask, triggers);
}

// Colliders beyond the size of results are left out, and entries past the returned count keep
// their old contents.
int Physics::OverlapSphereNonAlloc(const glm::vec3& centre, float radius,
                                   std::span<Collider*> results, std::uint32_t layerMask,
                                   QueryTriggers triggers) {
    PhysicsWorld* world = PhysicsWorld::Current();
    if (world == nullptr) {
        return 0;
    }
    return world->Queries().OverlapSphere(centre, radius, layerMask, triggers, results);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (PhysicsWorld* world = PhysicsWorld::Current()) {
        world->Layers().SetCollides(layerA, layerB, !ignore);
        // Bullet asks its pair filter when two objects begin to overlap, so changing the table
        // alone would not reach pairs it already holds.
        world->RefreshPairs();
    }
}

// Without a world this answers false, in line with the default that every pair of layers touches.
bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    const PhysicsWorld* world = PhysicsWorld::Current();
    return world != nullptr && !world->Layers().Collides(layerA, layerB);
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) {
        // PrepareQueries does its work once until invalidated, so without this call first,
        // transforms moved after an earlier query in the frame would be missed.
        world->InvalidateQueries();
        world->PrepareQueries();
    }
}

}  // namespace engine
