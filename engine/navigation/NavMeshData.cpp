/*
 * Answers where a point lies on one baked mesh, using a single Detour query and a filter that
 * accepts polygons with the walk flag. FindNearest searches one box; FindClosest calls it with
 * growing boxes until the find is proven nearest. OnSurface is a separate step that corrects the
 * height of a point already found.
 */
#include "engine/navigation/NavMeshData.h"

#include <algorithm>
#include <cmath>

#include <DetourNavMeshQuery.h>
#include <glm/geometric.hpp>

namespace engine {

namespace {
// Nodes for the main-thread look-ups (nearest polygon needs none; room for later path queries).
constexpr int kQueryNodes = 2048;
constexpr float kFirstSearchExtent = 1.0f;
}  // namespace

NavMeshData::NavMeshData(dtNavMesh* mesh, const glm::vec3& boundsMin, const glm::vec3& boundsMax,
                         SurfaceHeights surface, float surfaceTolerance)
    : _mesh(mesh),
      _query(dtAllocNavMeshQuery()),
      _filter(std::make_unique<dtQueryFilter>()),
      _min(boundsMin),
      _max(boundsMax),
      _surface(std::move(surface)),
      _surfaceTolerance(surfaceTolerance) {
    _query->init(_mesh, kQueryNodes);
    _filter->setIncludeFlags(kWalkFlag);
    _filter->setExcludeFlags(0);
}

// The query refers to the mesh, so it is freed first.
NavMeshData::~NavMeshData() {
    dtFreeNavMeshQuery(_query);
    dtFreeNavMesh(_mesh);
}

int NavMeshData::PolygonCount() const {
    const dtNavMesh& mesh = *_mesh;
    int count = 0;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        // getMaxTiles counts slots, and a slot without a header holds no tile.
        if (tile != nullptr && tile->header != nullptr) {
            count += tile->header->polyCount;
        }
    }
    return count;
}

glm::vec3 NavMeshData::OnSurface(const glm::vec3& meshPoint) const {
    glm::vec3 placed = meshPoint;
    // Just the height is handed over for change; x and z stay those of the mesh point.
    _surface.HeightAt(meshPoint, _surfaceTolerance, placed.y);
    return placed;
}

bool NavMeshData::FindNearest(const glm::vec3& point, const glm::vec3& halfExtents,
                              glm::vec3& nearest, dtPolyRef& polygon) const {
    float found[3] = {point.x, point.y, point.z};
    dtPolyRef ref = 0;
    const dtStatus status =
        _query->findNearestPoly(&point.x, &halfExtents.x, _filter.get(), &ref, found);
    // Detour reports success with a zero reference when the box holds no polygon, so both are
    // tested. The outputs stay untouched on failure.
    if (dtStatusFailed(status) || ref == 0) {
        return false;
    }
    nearest = {found[0], found[1], found[2]};
    polygon = ref;
    return true;
}

bool NavMeshData::FindClosest(const glm::vec3& point, float maxDistance, glm::vec3& nearest,
                              dtPolyRef& polygon) const {
    // Anything outside a cube of half size e lies at least e away, so a find within e is the
    // nearest; past the mesh's far corner nothing more can turn up.
    const float reach = glm::length(glm::max(glm::abs(point - _min), glm::abs(point - _max)));
    const float limit = std::min(maxDistance, reach);
    // With a limit of 50 the boxes grow 1, 4, 16, 50. The floor keeps the box from having no size
    // when the limit is zero.
    float extent = std::min(kFirstSearchExtent, std::max(limit, 1e-3f));
    for (;;) {
        glm::vec3 candidate;
        dtPolyRef ref = 0;
        if (FindNearest(point, glm::vec3(extent), candidate, ref)) {
            const float distance = glm::distance(point, candidate);
            // A find 1.5 away in a box of half size 1 lies toward a corner, and something nearer
            // may sit just outside a face, so the search goes on with 4.
            if (distance <= extent || extent >= limit) {
                if (distance > maxDistance) {
                    return false;
                }
                nearest = candidate;
                polygon = ref;
                return true;
            }
        }
        if (extent >= limit) {
            return false;
        }
        extent = std::min(extent * 4.0f, limit);
    }
}

}  // namespace engine
