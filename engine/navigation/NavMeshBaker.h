#pragma once
// Bakes a tiled navigation mesh from gathered triangles with Recast: voxelise each tile, keep the
// spans an agent can stand on, shrink them by the agent radius, trace regions into convex
// polygons with a height detail, and hand the tiles to Detour. Runs once per scene load on the
// main thread; failures are logged and give no mesh.

#include <memory>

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
};

}  // namespace engine
