/*
 * Copies the kept triangles and bins them into a uniform x/z grid, then answers height queries
 * from one grid cell at a time. The constructor stores the grid as one array of offsets and one
 * flat array of triangle indices, and HeightAt works out the cell with the same origin, cell size
 * and column count. Nothing here changes after construction. When no triangle was kept, the grid
 * stays unbuilt and HeightAt returns false.
 */
#include "engine/navigation/SurfaceHeights.h"

#include <algorithm>
#include <cmath>

#include "engine/navigation/NavMeshInput.h"

namespace engine {

namespace {
constexpr float kMinCell = 2.0f;  // metres
constexpr int kMaxCellsPerSide = 256;
}  // namespace

// `keep` is parallel to the triangle list and must not be longer than it, since its index goes
// straight into the triangle array.
SurfaceHeights::SurfaceHeights(const NavMeshInput& input, const std::vector<unsigned char>& keep) {
    const std::vector<float>& v = input.Vertices();
    const std::vector<int>& t = input.Triangles();
    const auto vertex = [&v](int index) {
        const auto i = static_cast<std::size_t>(index) * 3;
        return glm::vec3(v[i], v[i + 1], v[i + 2]);
    };
    for (std::size_t i = 0; i < keep.size(); ++i) {
        if (keep[i] != 0) {
            _triangles.push_back({vertex(t[i * 3]), vertex(t[i * 3 + 1]), vertex(t[i * 3 + 2])});
        }
    }
    if (_triangles.empty()) {
        return;
    }
    const glm::vec3 low = input.BoundsMin();
    const glm::vec3 high = input.BoundsMax();
    _originX = low.x;
    _originZ = low.z;
    const float span = std::max(high.x - low.x, high.z - low.z);
    // The cell grows only once the scene outgrows the side limit: a 100 m span keeps 2 m cells,
    // while a 1024 m span gets 4 m cells.
    _cell = std::max(kMinCell, span / static_cast<float>(kMaxCellsPerSide));
    // At least one column and row remain even for geometry with no extent on an axis, which keeps
    // the clamp bounds below valid.
    _columns = std::max(1, static_cast<int>(std::ceil((high.x - low.x) / _cell)));
    _rows = std::max(1, static_cast<int>(std::ceil((high.z - low.z) / _cell)));

    const auto cellRange = [this](const Triangle& tri, int& x0, int& x1, int& z0, int& z1) {
        const float minX = std::min({tri.a.x, tri.b.x, tri.c.x});
        const float maxX = std::max({tri.a.x, tri.b.x, tri.c.x});
        const float minZ = std::min({tri.a.z, tri.b.z, tri.c.z});
        const float maxZ = std::max({tri.a.z, tri.b.z, tri.c.z});
        // A vertex on the high bound can land one past the end, for example 100 m / 2 m = 50 where
        // the last column is 49, so the index is clamped.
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
                // Counting one slot ahead lets the running sum leave each cell's start in its own
                // slot: counts 2, 0, 3 are held as 0, 2, 0, 3 and become 0, 2, 2, 5.
                ++_cellStart[static_cast<std::size_t>(z * _columns + x) + 1];
            }
        }
    }
    for (std::size_t i = 1; i < _cellStart.size(); ++i) {
        _cellStart[i] += _cellStart[i - 1];
    }
    _cellItems.resize(static_cast<std::size_t>(_cellStart.back()));
    // These are write cursors, copied so that _cellStart keeps the real starts.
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

bool SurfaceHeights::HeightAt(const glm::vec3& point, float tolerance, float& height) const {
    if (_triangles.empty()) {
        return false;
    }
    // Floor, not truncation: -0.5 must become -1 and be rejected, not fall into column 0.
    const int x = static_cast<int>(std::floor((point.x - _originX) / _cell));
    const int z = static_cast<int>(std::floor((point.z - _originZ) / _cell));
    if (x < 0 || z < 0 || x >= _columns || z >= _rows) {
        return false;
    }
    const auto cell = static_cast<std::size_t>(z * _columns + x);
    // Starting at the tolerance makes one comparison serve both as the limit and as the search for
    // the nearest surface. `height` is written only on a match.
    float best = tolerance;
    bool found = false;
    for (int k = _cellStart[cell]; k < _cellStart[cell + 1]; ++k) {
        const Triangle& tri =
            _triangles[static_cast<std::size_t>(_cellItems[static_cast<std::size_t>(k)])];
        // Barycentric weights on x/z; a point on an edge belongs to both sides.
        const float d =
            (tri.b.z - tri.c.z) * (tri.a.x - tri.c.x) + (tri.c.x - tri.b.x) * (tri.a.z - tri.c.z);
        // d is twice the signed area seen from above. Its sign cancels in the divisions below, so
        // either winding works.
        if (std::abs(d) < 1e-12f) {
            continue;  // seen edge-on from above
        }
        const float wa = ((tri.b.z - tri.c.z) * (point.x - tri.c.x) +
                          (tri.c.x - tri.b.x) * (point.z - tri.c.z)) /
                         d;
        const float wb = ((tri.c.z - tri.a.z) * (point.x - tri.c.x) +
                          (tri.a.x - tri.c.x) * (point.z - tri.c.z)) /
                         d;
        const float wc = 1.0f - wa - wb;
        // The small negative limit absorbs rounding, so a point on a shared edge is not missed by
        // both triangles.
        constexpr float kEdge = -1e-4f;
        if (wa < kEdge || wb < kEdge || wc < kEdge) {
            continue;
        }
        const float y = wa * tri.a.y + wb * tri.b.y + wc * tri.c.y;
        const float off = std::abs(y - point.y);
        if (off <= best) {
            best = off;
            height = y;
            found = true;
        }
    }
    return found;
}

}  // namespace engine
