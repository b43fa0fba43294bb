#pragma once
// Bakes a tiled navigation mesh from gathered triangles with Recast: voxelise each tile, keep the
// spans an agent can stand on, shrink them by the agent radius, trace regions into convex
// polygons with a height detail, and hand the tiles to Detour. Runs on the main thread when a
// scene's walkable geometry has no mesh yet; failures are logged and give no mesh.

#include <memory>

class dtNavMesh;

namespace engine {

class NavMeshBuildSettings;
class NavMeshData;
class NavMeshInput;

class NavMeshBaker {
public:
    NavMeshBaker() = delete;

    // Null when the input holds nothing walkable or the bake fails.
    static std::unique_ptr<NavMeshData> Bake(const NavMeshInput& input,
                                             const NavMeshBuildSettings& settings);
    // Wraps a Detour mesh baked before from the same input and settings (taking it) with what
    // the mesh needs from its input besides: bounds and surface heights.
    static std::unique_ptr<NavMeshData> Adopt(dtNavMesh* mesh, const NavMeshInput& input,
                                              const NavMeshBuildSettings& settings);
};

}  // namespace engine
