#include "engine/physics/PhysicsCallbacks.h"

#include <utility>

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include "engine/physics/ColliderProxy.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

class PairFilter final : public btOverlapFilterCallback {
public:
    explicit PairFilter(const PhysicsWorld& world) : _world(world) {}
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        return _world.ObjectsMayTouch(*static_cast<const btCollisionObject*>(a->m_clientObject),
                                      *static_cast<const btCollisionObject*>(b->m_clientObject));
    }

private:
    const PhysicsWorld& _world;
};

// Per child of a compound body: the collision matrix, with each collider's own layer.
bool ChildShapesMayTouch(const btCollisionShape* a, const btCollisionShape* b) {
    const auto* pa = static_cast<const ColliderProxy*>(a->getUserPointer());
    const auto* pb = static_cast<const ColliderProxy*>(b->getUserPointer());
    if (pa == nullptr || pb == nullptr) {
        return true;
    }
    return pa->world->LayersTouch(*pa, *pb);
}

// Two surfaces rub with the mean of their frictions.
btScalar MeanFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return 0.5f * (a->getFriction() + b->getFriction());
}

void SwapSides(btManifoldPoint& point) {
    std::swap(point.m_localPointA, point.m_localPointB);
    std::swap(point.m_positionWorldOnA, point.m_positionWorldOnB);
    point.m_normalWorldOnB = -point.m_normalWorldOnB;
}

// A contact on the edge between two triangles of one surface takes the surface's normal, so
// that nothing is kicked sideways where two flat triangles meet.
bool SmoothInnerEdges(btManifoldPoint& point, const btCollisionObjectWrapper* a, int partA,
                      int indexA, const btCollisionObjectWrapper* b, int partB, int indexB) {
    printf("edge cb types %d %d idx %d %d n %.3f %.3f %.3f d %.4f\n", a->getCollisionShape()->getShapeType(), b->getCollisionShape()->getShapeType(), indexA, indexB, point.m_normalWorldOnB.x(), point.m_normalWorldOnB.y(), point.m_normalWorldOnB.z(), point.getDistance());
    if (b->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE) {
        btAdjustInternalEdgeContacts(point, b, a, partB, indexB);
        printf("  after %.3f %.3f %.3f part %d\n", point.m_normalWorldOnB.x(), point.m_normalWorldOnB.y(), point.m_normalWorldOnB.z(), partB);
    } else if (a->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE) {
        // Bullet's helper reads the surface as the point's second side.
        SwapSides(point);
        btAdjustInternalEdgeContacts(point, a, b, partA, indexA);
        SwapSides(point);
    }
    return true;
}

}  // namespace

std::unique_ptr<btOverlapFilterCallback> MakePairFilter(const PhysicsWorld& world) {
    return std::make_unique<PairFilter>(world);
}

void InstallBulletCallbacks() {
    // Contacts are found a step ahead (a fifth of a shape's size), so a fast body is stopped
    // at the surface instead of sinking in and being pushed out crooked.
    gContactBreakingThreshold = 0.2f;
    gCompoundChildShapePairCallback = &ChildShapesMayTouch;
    gCompoundCompoundChildShapePairCallback = &ChildShapesMayTouch;
    gCalculateCombinedFrictionCallback = &MeanFriction;
    gContactAddedCallback = &SmoothInnerEdges;
}

void RemoveBulletCallbacks() {
    gCompoundChildShapePairCallback = nullptr;
    gCompoundCompoundChildShapePairCallback = nullptr;
    gContactAddedCallback = nullptr;
}

}  // namespace engine
