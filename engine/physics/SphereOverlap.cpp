/*
 * Tests a sphere against a placed Bullet shape by picking a method from the shape's type. Spheres,
 * boxes and capsules compare the distance to their nearest point with the radius, in the shape's
 * own frame. Concave shapes feed their nearby triangles to a probe that uses ClosestOnTriangle,
 * and other convex shapes go to Bullet's GJK solver. Exact contact counts as touching.
 */
#include "engine/physics/SphereOverlap.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btConcaveShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/CollisionShapes/btTriangleCallback.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

namespace engine {

namespace {

// The point of triangle abc nearest to p, by the triangle's Voronoi regions.
btVector3 ClosestOnTriangle(const btVector3& p, const btVector3& a, const btVector3& b,
                            const btVector3& c) {
    // The dot products d1 to d6 place p along ab and ac as seen from each corner; corners and
    // edges are ruled out before the inside is considered.
    const btVector3 ab = b - a;
    const btVector3 ac = c - a;
    const btVector3 ap = p - a;
    const btScalar d1 = ab.dot(ap);
    const btScalar d2 = ac.dot(ap);
    if (d1 <= 0 && d2 <= 0) {
        return a;
    }
    const btVector3 bp = p - b;
    const btScalar d3 = ab.dot(bp);
    const btScalar d4 = ac.dot(bp);
    if (d3 >= 0 && d4 <= d3) {
        return b;
    }
    // vc is the unscaled weight of corner c, and when it is not positive p lies beyond edge ab.
    // For a (0,0,0), b (4,0,0), c (0,4,0) and p (1,-2,0), d1 is 4 and d3 is -12, so the result is
    // a quarter along ab: (1,0,0).
    const btScalar vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) {
        return a + ab * (d1 / (d1 - d3));
    }
    const btVector3 cp = p - c;
    const btScalar d5 = ab.dot(cp);
    const btScalar d6 = ac.dot(cp);
    if (d6 >= 0 && d5 <= d6) {
        return c;
    }
    const btScalar vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) {
        return a + ac * (d2 / (d2 - d6));
    }
    const btScalar va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) {
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    }
    const btScalar denominator = va + vb + vc;
    if (denominator <= 0) {
        return a;  // a degenerate triangle: its corner is as good as any point
    }
    // The weights of b and c, with the rest left to a. In the same triangle p (1,1,5) gives va
    // 128, vb 64 and vc 64, so v and w are 0.25 and the result is (1,1,0).
    const btScalar v = vb / denominator;
    const btScalar w = vc / denominator;
    return a + ab * v + ac * w;
}

class TriangleProbe final : public btTriangleCallback {
public:
    TriangleProbe(const btVector3& centre, btScalar radius) : _centre(centre), _radius(radius) {}
    void processTriangle(btVector3* triangle, int /*partId*/, int /*triangleIndex*/) override {
        // Bullet's callback has no way to stop the walk, so triangles after the first hit are
        // passed over cheaply.
        if (_touches) {
            return;
        }
        const btVector3 nearest = ClosestOnTriangle(_centre, triangle[0], triangle[1], triangle[2]);
        _touches = (nearest - _centre).length2() <= _radius * _radius;
    }
    bool Touches() const { return _touches; }

private:
    btVector3 _centre;
    btScalar _radius;
    bool _touches = false;
};

}  // namespace

bool SphereTouchesShape(const btVector3& centre, float radius, const btCollisionShape& shape,
                        const btTransform& placement) {
    // The radius is used unchanged in this frame, so `placement` must be a rotation and
    // translation without scale.
    const btVector3 local = placement.invXform(centre);
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE: {
            const btScalar reach = radius + static_cast<const btSphereShape&>(shape).getRadius();
            return local.length2() <= reach * reach;
        }
        case BOX_SHAPE_PROXYTYPE: {
            // Bullet stores box extents with the margin taken off; this call gives the full box.
            const btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            btVector3 nearest = local;
            // Clamping leaves a centre inside the box where it is, so the distance is zero and it
            // touches.
            nearest.setMax(-half);
            nearest.setMin(half);
            return (local - nearest).length2() <= radius * radius;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            const int axis = capsule.getUpAxis();
            // Half the length of the inner segment, without the round caps; the capsule's radius
            // joins `reach` instead.
            const btScalar half = capsule.getHalfHeight();
            btVector3 nearest(0, 0, 0);
            nearest[axis] = std::clamp(local[axis], -half, half);
            const btScalar reach = radius + capsule.getRadius();
            return (local - nearest).length2() <= reach * reach;
        }
        default:
            break;
    }
    if (shape.isConcave()) {
        // Only triangles near the sphere's bounding box need to be visited.
        const btVector3 extent(radius, radius, radius);
        TriangleProbe probe(local, radius);
        static_cast<const btConcaveShape&>(shape).processAllTriangles(&probe, local - extent,
                                                                      local + extent);
        return probe.Touches();
    }
    if (shape.isConvex()) {
        btGjkEpaSolver2::sResults results;
        // Takes the world centre, not `local`, because the solver applies `placement` itself.
        return btGjkEpaSolver2::SignedDistance(centre, radius,
                                               static_cast<const btConvexShape*>(&shape), placement,
                                               results) <= 0;
    }
    // Shapes that are neither concave nor convex, such as compounds, count as not touched.
    return false;
}

}  // namespace engine
