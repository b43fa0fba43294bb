/*
 * Collects walkable surfaces once, in the constructor, and then answers height queries without
 * changing anything. Upright height fields stay as samples and are reached by mapping the point
 * into their grid; all other triangles go into one list, indexed by square x/z cells. HeightAt
 * asks the fields first and then one cell, passing the same best distance through both, so the
 * nearest surface wins wherever it came from.
 */
#include "engine/navigation/SurfaceHeights.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <glm/geometric.hpp>

#include "engine/navigation/NavMeshInput.h"
#include "engine/navigation/WalkableSlope.h"

namespace engine {

namespace {
constexpr float kMinCell = 2.0f;  // metres
constexpr int kMaxCellsPerSide = 256;
}  // namespace

SurfaceHeights::SurfaceHeights(const NavMeshInput& input, float maxSlopeDegrees)
    : _minUp(MinUpFor(maxSlopeDegrees)) {
    const std::vector<float>& v = input.MeshVertices();
    const std::vector<int>& t = input.MeshTriangles();
    const std::vector<std::uint8_t>& walkable = input.MeshWalkable();
    // Vertices are packed as x, y, z, so vertex 2 starts at float 6.
    const auto vertex = [&v](int index) {
        const auto i = static_cast<std::size_t>(index) * 3;
        return glm::vec3(v[i], v[i + 1], v[i + 2]);
    };
    for (std::size_t i = 0; i < walkable.size(); ++i) {
        if (walkable[i] != 0) {
            AddTriangle({vertex(t[i * 3]), vertex(t[i * 3 + 1]), vertex(t[i * 3 + 2])});
        }
    }
    for (const NavMeshHeightField& samples : input.HeightFields()) {
        if (!samples.walkable) {
            continue;
        }
        const glm::mat4& m = samples.localToWorld;
        // Upright: the grid's x and z stay level and its up stays up.
        const float det = m[0].x * m[2].z - m[2].x * m[0].z;
        // The determinant and cell sizes are divisors below, so values at or near zero take the
        // triangle path. A mirrored field has a negative determinant and still counts as upright.
        const bool upright = m[0].y == 0.0f && m[2].y == 0.0f && m[1].x == 0.0f && m[1].z == 0.0f &&
                             m[1].y > 0.0f && std::abs(det) > 1e-12f && samples.cellX != 0.0f &&
                             samples.cellZ != 0.0f;
        // A tilted field cannot map x/z to a single cell, so each cell is split into its two
        // triangles. There is one cell fewer than samples along each side.
        if (!upright) {
            for (int z = 0; z + 1 < samples.samplesZ; ++z) {
                for (int x = 0; x + 1 < samples.samplesX; ++x) {
                    for (int half = 0; half < 2; ++half) {
                        int corner[3];
                        samples.Corners(x, z, half, corner);
                        AddTriangle({samples.VertexAt(corner[0]), samples.VertexAt(corner[1]),
                                     samples.VertexAt(corner[2])});
                    }
                }
            }
            continue;
        }
        Field field;
        field.samples = samples;
        field.origin = {m[3].x, m[3].z};
        // Inverse of the 2 x 2 that takes (u, v) in the field's space to world (x, z).
        const glm::vec2 row0 = glm::vec2(m[2].z, -m[2].x) / det;
        const glm::vec2 row1 = glm::vec2(-m[0].z, m[0].x) / det;
        field.toGridX = row0 / samples.cellX;
        field.toGridZ = row1 / samples.cellZ;
        _fields.push_back(std::move(field));
    }
    // Without loose triangles no grid is needed, and HeightAt makes the same test before it
    // touches the cells.
    if (_triangles.empty()) {
        return;
    }
    const glm::vec3 low = input.BoundsMin();
    const glm::vec3 high = input.BoundsMax();
    _originX = low.x;
    _originZ = low.z;
    const float span = std::max(high.x - low.x, high.z - low.z);
    // The longer side gets at most about 256 cells: 100 m gives 2 m cells and 50 of them, while
    // 1000 m gives cells of about 3.9 m.
    _cell = std::max(kMinCell, span / static_cast<float>(kMaxCellsPerSide));
    // At least one cell, even when the bounds have no extent along an axis.
    _columns = std::max(1, static_cast<int>(std::ceil((high.x - low.x) / _cell)));
    _rows = std::max(1, static_cast<int>(std::ceil((high.z - low.z) / _cell)));

    // Covers the triangle's bounding rectangle, so a cell may list triangles that do not reach
    // into it; TriangleHeight sorts those out. The clamp puts a vertex on the far bound into the
    // last cell: at x = 100 with 2 m cells, 50 becomes 49.
    const auto cellRange = [this](const Triangle& tri, int& x0, int& x1, int& z0, int& z1) {
        const float minX = std::min({tri.a.x, tri.b.x, tri.c.x});
        const float maxX = std::max({tri.a.x, tri.b.x, tri.c.x});
        const float minZ = std::min({tri.a.z, tri.b.z, tri.c.z});
        const float maxZ = std::max({tri.a.z, tri.b.z, tri.c.z});
        x0 = std::clamp(static_cast<int>(std::floor((minX - _originX) / _cell)), 0, _columns - 1);
        x1 = std::clamp(static_cast<int>(std::floor((maxX - _originX) / _cell)), 0, _columns - 1);
        z0 = std::clamp(static_cast<int>(std::floor((minZ - _originZ) / _cell)), 0, _rows - 1);
        z1 = std::clamp(static_cast<int>(std::floor((maxZ - _originZ) / _cell)), 0, _rows - 1);
    };
    // Count, then fill: one flat list for all cells.
    _cellStart.assign(static_cast<std::size_t>(_columns * _rows) + 1, 0);
    for (const Triangle& tri : _triangles) {
        int x0, x1, z0, z1;
        cellRange(tri, x0, x1, z0, z1);
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) {
                // Counted one place further on, so that the running sum below turns counts into
                // start offsets.
                ++_cellStart[static_cast<std::size_t>(z * _columns + x) + 1];
            }
        }
    }
    // Counts of 2, 0 and 3 are stored as 0, 2, 0, 3 and add up to 0, 2, 2, 5. The middle cell is
    // empty and the last one owns items 2 to 4.
    for (std::size_t i = 1; i < _cellStart.size(); ++i) {
        _cellStart[i] += _cellStart[i - 1];
    }
    _cellItems.resize(static_cast<std::size_t>(_cellStart.back()));
    // A copy of the starts serves as write positions, leaving _cellStart intact for look-ups.
    std::vector<int> fill(_cellStart.begin(), _cellStart.end() - 1);
    for (std::size_t i = 0; i < _triangles.size(); ++i) {
        int x0, x1, z0, z1;
        cellRange(_triangles[i], x0, x1, z0, z1);
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) {
                _cellItems[static_cast<std::size_t>(
                    fill[static_cast<std::size_t>(z * _columns + x)]++)] = static_cast<int>(i);
            }
        }
    }
}

// Also drops triangles without area and those facing down, which WalkableSlope rejects for any
// limit up to 90 degrees.
void SurfaceHeights::AddTriangle(const Triangle& triangle) {
    if (WalkableSlope(triangle.a, triangle.b, triangle.c, _minUp)) {
        _triangles.push_back(triangle);
    }
}

// height is written only when something is found. With a point at y = 1.0, a tolerance of 0.5 and
// floors at 0.8 and 1.4, the result is 0.8 in whichever order they are tested.
bool SurfaceHeights::HeightAt(const glm::vec3& point, float tolerance, float& height) const {
    float best = tolerance;
    bool found = false;
    for (const Field& field : _fields) {
        FieldHeight(field, point, best, height, found);
    }
    if (_triangles.empty()) {
        return found;
    }
    // Rounded down before the cast: -0.5 becomes -1 and is rejected, where a plain cast would give
    // cell 0.
    const int x = static_cast<int>(std::floor((point.x - _originX) / _cell));
    const int z = static_cast<int>(std::floor((point.z - _originZ) / _cell));
    if (x < 0 || z < 0 || x >= _columns || z >= _rows) {
        // Outside the triangle grid a height field may still have given an answer.
        return found;
    }
    const auto cell = static_cast<std::size_t>(z * _columns + x);
    for (int k = _cellStart[cell]; k < _cellStart[cell + 1]; ++k) {
        TriangleHeight(
            _triangles[static_cast<std::size_t>(_cellItems[static_cast<std::size_t>(k)])], point,
            best, height, found);
    }
    return found;
}

void SurfaceHeights::FieldHeight(const Field& field, const glm::vec3& point, float& best,
                                 float& height, bool& found) const {
    const NavMeshHeightField& samples = field.samples;
    // origin is a 2D vector, so its y holds the world z.
    const glm::vec2 offset(point.x - field.origin.x, point.z - field.origin.y);
    const float gx = glm::dot(field.toGridX, offset);
    const float gz = glm::dot(field.toGridZ, offset);
    const int lastX = samples.samplesX - 1;
    const int lastZ = samples.samplesZ - 1;
    constexpr float kEdge = 1e-4f;
    if (gx < -kEdge || gz < -kEdge || gx > static_cast<float>(lastX) + kEdge ||
        gz > static_cast<float>(lastZ) + kEdge) {
        return;
    }
    // A point on the far edge lands on the last sample, which starts no cell. With 5 samples, gx =
    // 4 is clamped to cell 3 and lies at its far side.
    const int x = std::clamp(static_cast<int>(std::floor(gx)), 0, lastX - 1);
    const int z = std::clamp(static_cast<int>(std::floor(gz)), 0, lastZ - 1);
    // The cell's two triangles meet on its b-c diagonal; a point on it belongs to both.
    const float across = (gx - static_cast<float>(x)) + (gz - static_cast<float>(z));
    // At (2.25, 3.5) across is 0.25 + 0.5 = 0.75, so only the first half is tested.
    for (int half = 0; half < 2; ++half) {
        if ((half == 0 && across > 1.0f + kEdge) || (half == 1 && across < 1.0f - kEdge)) {
            continue;
        }
        int corner[3];
        samples.Corners(x, z, half, corner);
        const Triangle tri{samples.VertexAt(corner[0]), samples.VertexAt(corner[1]),
                           samples.VertexAt(corner[2])};
        // Field triangles were not filtered in the constructor, so the slope is tested on each
        // look-up.
        if (WalkableSlope(tri.a, tri.b, tri.c, _minUp)) {
            TriangleHeight(tri, point, best, height, found);
        }
    }
}

void SurfaceHeights::TriangleHeight(const Triangle& tri, const glm::vec3& point, float& best,
                                    float& height, bool& found) {
    {
        // Barycentric weights on x/z; a point on an edge belongs to both sides.
        const float d =
            (tri.b.z - tri.c.z) * (tri.a.x - tri.c.x) + (tri.c.x - tri.b.x) * (tri.a.z - tri.c.z);
        if (std::abs(d) < 1e-12f) {
            return;  // seen edge-on from above
        }
        const float wa = ((tri.b.z - tri.c.z) * (point.x - tri.c.x) +
                          (tri.c.x - tri.b.x) * (point.z - tri.c.z)) /
                         d;
        const float wb = ((tri.c.z - tri.a.z) * (point.x - tri.c.x) +
                          (tri.a.x - tri.c.x) * (point.z - tri.c.z)) /
                         d;
        const float wc = 1.0f - wa - wb;
        // A little slack keeps rounding from losing a point on a shared edge to both triangles.
        constexpr float kEdge = -1e-4f;
        if (wa < kEdge || wb < kEdge || wc < kEdge) {
            return;
        }
        const float y = wa * tri.a.y + wb * tri.b.y + wc * tri.c.y;
        const float off = std::abs(y - point.y);
        // A surface exactly at the tolerance counts, and of two equally near the one tested later
        // wins.
        if (off <= best) {
            best = off;
            height = y;
            found = true;
        }
    }
}

}  // namespace engine
