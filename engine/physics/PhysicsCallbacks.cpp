#include "engine/physics/PhysicsCallbacks.h"

#include <utility>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <btBulletDynamicsCommon.h>

#include "engine/physics/ColliderProxy.h"
#include "engine/physics/HeightFieldEdges.h"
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

// After the normal was turned to the surface's, a sphere touches where its centre points down
// that normal; left at the edge, the push would set it spinning.
void RecentreOnSphere(btManifoldPoint& point, const btCollisionObjectWrapper& surface,
                      const btCollisionObjectWrapper& other) {
    if (other.getCollisionShape()->getShapeType() != SPHERE_SHAPE_PROXYTYPE) {
        return;
    }
    const auto& sphere = *static_cast<const btSphereShape*>(other.getCollisionShape());
    const auto& triangle = *static_cast<const btTriangleShape*>(surface.getCollisionShape());
    const btVector3& normal = point.m_normalWorldOnB;
    const btVector3 onSphere = other.getWorldTransform().getOrigin() - normal * sphere.getRadius();
    const btVector3 corner = surface.getWorldTransform() * triangle.m_vertices1[0];
    point.m_distance1 = (onSphere - corner).dot(normal);
    point.m_positionWorldOnA = onSphere;
    point.m_positionWorldOnB = onSphere - normal * point.m_distance1;
    point.m_localPointA = other.getWorldTransform().invXform(point.m_positionWorldOnA);
    point.m_localPointB = surface.getWorldTransform().invXform(point.m_positionWorldOnB);
}

// A height field learns its triangles' inner edges as they are first touched.
void PrepareEdges(const btCollisionObjectWrapper& surface, int part, int index) {
    const btCollisionShape* whole = surface.getCollisionObject()->getCollisionShape();
    if (whole->getShapeType() != TERRAIN_SHAPE_PROXYTYPE) {
        return;
    }
    const auto* edges = dynamic_cast<const HeightFieldEdges*>(
        static_cast<const btHeightfieldTerrainShape*>(whole)->getTriangleInfoMap());
    if (edges != nullptr) {
        const auto& triangle = *static_cast<const btTriangleShape*>(surface.getCollisionShape());
        // A cache filled as contacts come; the colliders own their maps and never share them.
        const_cast<HeightFieldEdges*>(edges)->Prepare(part, index, triangle.m_vertices1);
    }
}

// Bullet's helper reads the surface as side B of the point.
void Smooth(btManifoldPoint& point, const btCollisionObjectWrapper* surface,
            const btCollisionObjectWrapper* other, int part, int index) {
    PrepareEdges(*surface, part, index);
    const btVector3 before = point.m_normalWorldOnB;
    btAdjustInternalEdgeContacts(point, surface, other, part, index);
    if (point.m_normalWorldOnB.dot(before) < 0.9999f) {
        RecentreOnSphere(point, *surface, *other);
    }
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
    if (b->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE) {
        Smooth(point, b, a, partB, indexB);
    } else if (a->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE) {
        SwapSides(point);
        Smooth(point, a, b, partA, indexA);
        SwapSides(point);
    }
    return true;
}

}  // namespace

std::unique_ptr<btOverlapFilterCallback> MakePairFilter(const PhysicsWorld& world) {
    return std::make_unique<PairFilter>(world);
}

void InstallBulletCallbacks() {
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
