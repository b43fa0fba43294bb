#pragma once
// One baked navigation mesh: the tiled Detour mesh, a query object for look-ups on the main
// thread, the filter every agent uses and the exact heights of the surface under it. The module
// shares it with its cache, so a reload of an unchanged scene uses the same mesh again.

#include <memory>

#include <DetourNavMesh.h>
#include <glm/vec3.hpp>

#include "engine/navigation/SurfaceHeights.h"

class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

class NavMeshData {
public:
    // Polygons of the mesh carry this flag; the filter asks for it.
    static constexpr unsigned short kWalkFlag = 1;

    // Takes `mesh` (freed with Detour's allocator). A mesh point finds its surface height within
    // `surfaceTolerance` of its own.
    NavMeshData(dtNavMesh* mesh, const glm::vec3& boundsMin, const glm::vec3& boundsMax,
                SurfaceHeights surface, float surfaceTolerance);
    ~NavMeshData();
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;

    dtNavMesh& Detour() { return *_mesh; }
    const dtQueryFilter& Filter() const { return *_filter; }
    int PolygonCount() const;
    glm::vec3 BoundsMin() const { return _min; }
    glm::vec3 BoundsMax() const { return _max; }

    // The nearest point on a polygon that overlaps the box of `halfExtents` around `point`.
    bool FindNearest(const glm::vec3& point, const glm::vec3& halfExtents, glm::vec3& nearest,
                     dtPolyRef& polygon) const;
    // The nearest point on the whole mesh no farther than `maxDistance` (searching outwards).
    bool FindClosest(const glm::vec3& point, float maxDistance, glm::vec3& nearest,
                     dtPolyRef& polygon) const;

    // `meshPoint` moved up or down onto the walkable surface under it (unchanged where none is).
    glm::vec3 OnSurface(const glm::vec3& meshPoint) const;

private:
    dtNavMesh* _mesh;
    dtNavMeshQuery* _query;
    std::unique_ptr<dtQueryFilter> _filter;
    glm::vec3 _min;
    glm::vec3 _max;
    SurfaceHeights _surface;
    float _surfaceTolerance;
};

}  // namespace engine
