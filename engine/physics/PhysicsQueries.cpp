/*
 * Answers ray casts and sphere overlaps against the Bullet world. Both first let the world take in
 * moved transforms, then filter by the layer and trigger flag of each collider, not of the body
 * carrying it. Rays go through Bullet's rayTest with a callback that keeps the nearest accepted
 * hit. Overlaps walk the broadphase trees for candidates and then test each shape exactly. The
 * result list and the walk's stack are members reused between calls, so a query must not start
 * inside another.
 */
#include "engine/physics/PhysicsQueries.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BodyProxy.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderProxy.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereOverlap.h"

namespace engine {

namespace {

// "Unlimited" rays stop here; hit distances keep their relative precision at any length.
constexpr float kLongestRay = 1.0e6f;

// Bullet calls needsCollision per object before the costly shape test, then addSingleResult per
// hit. The collider stays null until a hit is accepted, which is how Raycast tells a miss.
class NearestHit final : public btCollisionWorld::RayResultCallback {
public:
    NearestHit(const PhysicsWorld& world, std::uint32_t layerMask, QueryTriggers triggers)
        : _world(world), _layerMask(layerMask), _triggers(triggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto& object = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object.getUserIndex() == kStandaloneObject) {
            // A standalone object has one collider, so it can be turned away here before its shape
            // is tested.
            return PhysicsQueries::Accepts(
                *static_cast<const ColliderProxy*>(object.getUserPointer()), _layerMask, _triggers);
        }
        return object.getUserIndex() == kBodyObject;  // its children are checked one by one
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normalInWorldSpace) override {
        // For a compound, Bullet passes the child's index in m_triangleIndex. A plain convex
        // object comes without shape info, hence -1.
        const int child =
            result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
        ColliderProxy* proxy = _world.ColliderAt(*result.m_collisionObject, child);
        if (proxy == nullptr || !PhysicsQueries::Accepts(*proxy, _layerMask, _triggers)) {
            // Returning the old fraction leaves the ray at its present length, so a rejected
            // collider does not hide an accepted one behind it.
            return m_closestHitFraction;
        }
        // Shortening the ray here makes Bullet drop anything farther, so the last accepted hit is
        // the nearest.
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        collider = proxy->collider;
        // Bullet may report the normal in the object's own space; only the rotation is applied,
        // since a direction has no position.
        normal = normalInWorldSpace ? result.m_hitNormalLocal
                                    : result.m_collisionObject->getWorldTransform().getBasis() *
                                          result.m_hitNormalLocal;
        return result.m_hitFraction;
    }

    Collider* collider = nullptr;
    btVector3 normal{0, 0, 0};

private:
    const PhysicsWorld& _world;
    std::uint32_t _layerMask;
    QueryTriggers _triggers;
};

// Adapts a callable to Bullet's tree-walk interface. It holds a reference, so the callable must
// outlive the walk.
template <class Visit>
class LeafVisitor final : public btDbvt::ICollide {
public:
    explicit LeafVisitor(Visit& visit) : _visit(visit) {}
    void Process(const btDbvtNode* leaf) override {
        const auto* proxy = static_cast<const btDbvtProxy*>(leaf->data);
        _visit(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }

private:
    Visit& _visit;
};

}  // namespace

PhysicsQueries::PhysicsQueries(PhysicsWorld& world) : _world(world) {
    // Room set aside up front, so that ordinary queries need no allocation.
    _found.reserve(256);
    _stack.reserve(256);
}

bool PhysicsQueries::Accepts(const ColliderProxy& proxy, std::uint32_t layerMask,
                             QueryTriggers triggers) {
    const int layer = proxy.collider->GetGameObject().GetLayer();
    // The range check must precede the shift, which is undefined for a negative count or one of 32
    // and more.
    if (layer < 0 || layer > 31 || (layerMask >> layer & 1u) == 0) {
        return false;
    }
    return triggers == QueryTriggers::Collide || !proxy.collider->IsTrigger();
}

bool PhysicsQueries::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                             std::uint32_t layerMask, QueryTriggers triggers, RaycastHit& hit) {
    const float length = glm::length(direction);
    // Written as negated comparisons so that NaN fails too; a zero direction could not be
    // normalised.
    if (!(length > 0.0f) || !std::isfinite(length) || !(maxDistance > 0.0f)) {
        return false;
    }
    _world.PrepareQueries();
    const glm::vec3 unit = direction / length;
    // Caps an infinite distance, which would otherwise give an end point that is not finite.
    const float reach = std::min(maxDistance, kLongestRay);
    const btVector3 from = ToBullet(origin);
    const btVector3 to = ToBullet(origin + unit * reach);
    NearestHit nearest(_world, layerMask, triggers);
    _world.Bullet().rayTest(from, to, nearest);
    if (nearest.collider == nullptr) {
        return false;
    }
    // The fraction runs along the capped ray, so 0.25 of a reach of 50 is 12.5 units, whatever the
    // length of direction was.
    hit.distance = nearest.m_closestHitFraction * reach;
    hit.point = origin + unit * hit.distance;
    const btScalar normalLength = nearest.normal.length();
    // A zero normal cannot be normalised; the hit then faces back along the ray.
    hit.normal = normalLength > 0 ? ToGlm(nearest.normal / normalLength) : -unit;
    hit.collider = nearest.collider;
    return true;
}

// Passes each accepted collider touching the sphere to sink, in tree order rather than by
// distance. A compound body can yield several colliders, one for each child that touches.
template <class Sink>
void PhysicsQueries::VisitOverlaps(const glm::vec3& centre, float radius, std::uint32_t layerMask,
                                   QueryTriggers triggers, Sink&& sink) {
    // Turns away negative and NaN radii; zero is allowed and tests a single point.
    if (!(radius >= 0.0f)) {
        return;
    }
    _world.PrepareQueries();
    const btVector3 middle = ToBullet(centre);
    const btVector3 extent(radius, radius, radius);
    auto visit = [&](const btCollisionObject& object) {
        if (object.getUserIndex() == kStandaloneObject) {
            auto& proxy = *static_cast<ColliderProxy*>(object.getUserPointer());
            if (Accepts(proxy, layerMask, triggers) &&
                SphereTouchesShape(middle, radius, *object.getCollisionShape(),
                                   object.getWorldTransform())) {
                sink(*proxy.collider);
            }
            return;
        }
        if (object.getUserIndex() != kBodyObject) {
            return;
        }
        const auto& body = *static_cast<const BodyProxy*>(object.getUserPointer());
        // Relies on children[i] and the compound's child shape i being the same collider; if the
        // two orders drifted apart, the wrong collider would be reported.
        for (std::size_t i = 0; i < body.children.size(); ++i) {
            const ColliderProxy& child = *body.children[i];
            const int index = static_cast<int>(i);
            if (Accepts(child, layerMask, triggers) &&
                SphereTouchesShape(
                    middle, radius, *body.compound->getChildShape(index),
                    object.getWorldTransform() * body.compound->getChildTransform(index))) {
                sink(*child.collider);
            }
        }
    };
    LeafVisitor<decltype(visit)> leaves(visit);
    // The box around the sphere only narrows the candidates; its corners reach past the sphere, so
    // the exact test in visit decides.
    const btDbvtVolume volume = btDbvtVolume::FromMM(middle - extent, middle + extent);
    auto& broadphase = static_cast<btDbvtBroadphase&>(_world.Broadphase());
    // Bullet keeps recently moved and settled objects in two trees. Both must be walked, and since
    // an object sits in just one of them, none is visited twice.
    for (btDbvt& tree : broadphase.m_sets) {
        if (tree.m_root != nullptr) {
            tree.collideTVNoStackAlloc(tree.m_root, volume, _stack, leaves);
        }
    }
}

int PhysicsQueries::OverlapSphere(const glm::vec3& centre, float radius, std::uint32_t layerMask,
                                  QueryTriggers triggers, std::span<Collider*> results) {
    std::size_t count = 0;
    VisitOverlaps(centre, radius, layerMask, triggers, [&](Collider& collider) {
        // Once the buffer is full, further colliders are dropped but the walk goes on: five
        // touching with room for three gives 3.
        if (count < results.size()) {
            results[count++] = &collider;
        }
    });
    return static_cast<int>(count);
}

std::span<Collider* const> PhysicsQueries::OverlapSphere(const glm::vec3& centre, float radius,
                                                         std::uint32_t layerMask,
                                                         QueryTriggers triggers) {
    // Clearing keeps the capacity but overwrites what an earlier returned span shows, so callers
    // must copy what they want to keep.
    _found.clear();
    VisitOverlaps(centre, radius, layerMask, triggers,
                  [this](Collider& collider) { _found.push_back(&collider); });
    return _found;
}

}  // namespace engine
