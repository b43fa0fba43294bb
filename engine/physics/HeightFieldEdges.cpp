/*
 * Works out, for one height field triangle at a time, how it folds against the neighbours it
 * shares edges with, and stores the angles and flags in the map that Bullet's contact smoothing
 * reads. Prepare marks the triangle as done, asks the field for the triangles around it and hands
 * them to an EdgeReader, which fills one btTriangleInfo from those that share exactly two corners.
 * Prepare has to run before btAdjustInternalEdgeContacts looks the triangle up, since a triangle
 * without an entry is left unsmoothed.
 */
#include "engine/physics/HeightFieldEdges.h"

#include <utility>

#include <BulletCollision/BroadphaseCollision/btQuantizedBvh.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/CollisionShapes/btTriangleCallback.h>
#include <LinearMath/btQuaternion.h>

namespace engine {

namespace {

// Bullet keys a triangle by its part in the high bits and its index in the low ones.
constexpr int kPartShift = 31 - MAX_NUM_PARTS_IN_BITS;

// Follows the winding a, b, c. A triangle without area would give a zero vector to normalize, so
// processTriangle drops those before any normal is taken.
btVector3 FaceNormal(const btVector3& a, const btVector3& b, const btVector3& c) {
    btVector3 normal = (b - a).cross(c - a);
    normal.normalize();
    return normal;
}

// The same reading of a shared edge as Bullet's, so that contacts come out as they would with
// the whole field worked out ahead.
class EdgeReader final : public btTriangleCallback {
public:
    EdgeReader(const btTriangleInfoMap& limits, int part, int index, const btVector3* a)
        : _limits(limits), _part(part), _index(index), _a(a) {}

    void processTriangle(btVector3* b, int part, int index) override {
        if (part == _part && index == _index) {
            return;
        }
        if (((b[1] - b[0]).cross(b[2] - b[0])).length2() <= _limits.m_zeroAreaThreshold ||
            ((_a[1] - _a[0]).cross(_a[2] - _a[0])).length2() <= _limits.m_zeroAreaThreshold) {
            return;
        }
        int shared = 0;
        int onA[3] = {-1, -1, -1};
        int onB[3] = {-1, -1, -1};
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                // Corners are matched by squared distance, not by number, because each triangle
                // arrives as bare positions.
                if ((_a[i] - b[j]).length2() < _limits.m_equalVertexThreshold) {
                    if (shared == 2) {
                        return;  // the same triangle twice
                    }
                    onA[shared] = i;
                    onB[shared] = j;
                    ++shared;
                }
            }
        }
        if (shared == 2) {
            ReadEdge(b, onA, onB);
        }
    }

    bool Found() const { return _found; }
    const btTriangleInfo& Info() const { return _info; }

private:
    void ReadEdge(const btVector3* b, int* onA, int* onB) {
        _found = true;
        // The outer loop finds A's corners in rising order, so the pairs are (0,1), (0,2) or
        // (1,2), and only (0,2) runs against the winding. B's pair is swapped with it to keep the
        // corners matched.
        if (onA[0] == 0 && onA[1] == 2) {  // edges run V0V1, V1V2, V2V0
            onA[0] = 2;
            onA[1] = 0;
            std::swap(onB[0], onB[1]);
        }
        const int sumA = onA[0] + onA[1];
        // Corner numbers add up to 3, so the corner off the edge is what remains: for a shared
        // pair (1,2) the sum is 3 and the other corner is 0.
        const int otherA = 3 - sumA;
        const int otherB = 3 - (onB[0] + onB[1]);
        const btVector3 normalA = FaceNormal(_a[0], _a[1], _a[2]);
        // A neighbour with the same winding runs along the shared edge the other way, so B's
        // corners are taken in reverse to get a normal on the same side as A's.
        const btVector3 normalB = FaceNormal(b[onB[1]], b[onB[0]], b[otherB]);
        btVector3 edge = _a[onA[1]] - _a[onA[0]];
        edge.normalize();
        // Lies in A's plane at right angles to the edge, and is turned to point from the edge into
        // the triangle. With acrossB built likewise, the angle between them is the one enclosed by
        // the two faces.
        btVector3 acrossA = edge.cross(normalA).normalize();
        if (acrossA.dot(_a[otherA] - _a[onA[0]]) < 0) {
            acrossA *= -1;
        }
        btVector3 acrossB = edge.cross(normalB).normalize();
        if (acrossB.dot(b[otherB] - b[onB[0]]) < 0) {
            acrossB *= -1;
        }
        btScalar corrected = 0;
        bool convex = false;
        btVector3 fold = acrossA.cross(acrossB);
        // Coplanar neighbours have opposite across vectors and a cross product near zero; they
        // keep angle 0 and count as not convex.
        if (fold.length2() >= _limits.m_planarEpsilon) {
            fold.normalize();
            btVector3 foldNormal = fold.cross(acrossA);
            foldNormal.normalize();
            // Flat would be pi, so the stored value is the departure from flat. For a right-angled
            // ridge the angle is pi/2, corrected is pi/2 and the slot gets -pi/2; a right-angled
            // valley gets +pi/2.
            const btScalar angle = btAtan2(acrossB.dot(foldNormal), acrossB.dot(acrossA));
            convex = normalA.dot(acrossB) < 0.;
            corrected = convex ? SIMD_PI - angle : -(SIMD_PI - angle);
        }
        btVector3 axis;
        btScalar* slot = nullptr;
        int swapFlag = 0;
        int convexFlag = 0;
        if (sumA == 1) {
            axis = _a[0] - _a[1];
            slot = &_info.m_edgeV0V1Angle;
            swapFlag = TRI_INFO_V0V1_SWAP_NORMALB;
            convexFlag = TRI_INFO_V0V1_CONVEX;
        } else if (sumA == 2) {
            axis = _a[2] - _a[0];
            slot = &_info.m_edgeV2V0Angle;
            swapFlag = TRI_INFO_V2V0_SWAP_NORMALB;
            convexFlag = TRI_INFO_V2V0_CONVEX;
        } else {
            axis = _a[1] - _a[2];
            slot = &_info.m_edgeV1V2Angle;
            swapFlag = TRI_INFO_V1V2_SWAP_NORMALB;
            convexFlag = TRI_INFO_V1V2_CONVEX;
        }
        // Turning A's normal by the stored angle should land on B's; if it comes out facing away,
        // the flag records that B's normal has to be flipped.
        const btVector3 turned = quatRotate(btQuaternion(axis, -corrected), normalA);
        if (turned.dot(normalB) < 0) {
            _info.m_flags |= swapFlag;
        }
        *slot = -corrected;
        if (convex) {
            _info.m_flags |= convexFlag;
        }
    }

    const btTriangleInfoMap& _limits;
    int _part;
    int _index;
    // Borrowed from the caller of Prepare, so the corners must stay in place while the field is
    // walked.
    const btVector3* _a;
    // Gathers up to three edges over several callbacks. An edge that no neighbour shares keeps
    // Bullet's default of SIMD_2_PI.
    btTriangleInfo _info;
    bool _found = false;
};

}  // namespace

HeightFieldEdges::HeightFieldEdges(const btHeightfieldTerrainShape& field, int columns, int rows)
    : _field(field), _parts(2 * columns), _rows(rows) {
    const int count = _parts * _rows;
    m_valueArray.reserve(count);
    m_keyArray.reserve(count);
    // Bullet's insert resizes the hash table only when the value array's capacity grows. The
    // reserve above has already raised it, so without this call the first insert would index an
    // empty table.
    growTables(btHashInt(0));
    _prepared.assign(static_cast<std::size_t>(count), 0);
}

bool HeightFieldEdges::IsPrepared(int part, int index) const {
    if (part < 0 || part >= _parts || index < 0 || index >= _rows) {
        return true;  // not one of the field's triangles: nothing to work out
    }
    // Row by row: with 4 columns there are 8 parts, so part 3 of row 2 is entry 2 * 8 + 3 = 19.
    return _prepared[static_cast<std::size_t>(index) * static_cast<std::size_t>(_parts) +
                     static_cast<std::size_t>(part)] != 0;
}

void HeightFieldEdges::Prepare(int part, int index, const btVector3* vertices) {
    if (IsPrepared(part, index)) {
        return;
    }
    _prepared[static_cast<std::size_t>(index) * static_cast<std::size_t>(_parts) +
              static_cast<std::size_t>(part)] = 1;
    btVector3 low = vertices[0];
    btVector3 high = vertices[0];
    low.setMin(vertices[1]);
    low.setMin(vertices[2]);
    high.setMax(vertices[1]);
    high.setMax(vertices[2]);
    EdgeReader reader(*this, part, index, vertices);
    // Neighbours touch this box, so the field reports them too. It also reports the triangle
    // itself, which the reader skips by part and index.
    _field.processAllTriangles(&reader, low, high);
    if (reader.Found()) {
        // The key must be packed just as Bullet packs it for its lookup.
        insert(btHashInt((part << kPartShift) | index), reader.Info());
    }
}

}  // namespace engine
