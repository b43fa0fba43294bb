#pragma once
// Which edges of a height field's triangles are inner ones, worked out for each triangle the
// first time something touches it. Bullet's own pass visits every triangle of the field when
// the collider is built (a third of a second for a 513 x 513 map); a body only ever meets a few
// of them, and a triangle's answer depends on nothing but the field, so it comes out the same
// whenever it is asked.

#include <cstdint>
#include <vector>

#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>

class btHeightfieldTerrainShape;
class btVector3;

namespace engine {

class HeightFieldEdges final : public btTriangleInfoMap {
public:
    // `columns` by `rows` cells; the map is sized for all their triangles at once, so that a
    // physics step never grows it.
    HeightFieldEdges(const btHeightfieldTerrainShape& field, int columns, int rows);

    // The field's triangle `index` of part `part`, at `vertices` in the field's own space.
    void Prepare(int part, int index, const btVector3* vertices);

    bool IsPrepared(int part, int index) const;

private:
    const btHeightfieldTerrainShape& _field;
    int _parts = 0;
    int _rows = 0;
    std::vector<std::uint8_t> _prepared;
};

}  // namespace engine
