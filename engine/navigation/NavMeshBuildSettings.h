#pragma once
// How the navigation mesh is baked, as a settings asset ("Navigation/NavMeshBuildSettings"); the
// defaults stand when the asset is absent. The agent sizes here shape the mesh itself (how far it
// keeps from walls, which steps and slopes it climbs); an agent's own radius only spaces agents.
//
//   { "$type": "NavMeshBuildSettings", "cellSize": 0.3, "agentRadius": 0.5, "agentMaxSlope": 45 }

#include "engine/scene/Asset.h"

namespace engine {

class NavMeshBuildSettings final : public Asset {
public:
    static constexpr const char* kPath = "Navigation/NavMeshBuildSettings";

    float cellSize = 0.3f;        // metres across one voxel
    float cellHeight = 0.1f;      // metres of one voxel's height
    float agentRadius = 0.5f;     // the mesh keeps this far from walls and drops
    float agentHeight = 2.0f;     // headroom a walkable spot needs
    float agentMaxClimb = 0.4f;   // highest step walked up
    float agentMaxSlope = 45.0f;  // steepest walkable slope in degrees
    int tileCells = 64;           // voxels along one side of a tile

    template <class V>
    void Reflect(V& v) {
        v("cellSize", cellSize);
        v("cellHeight", cellHeight);
        v("agentRadius", agentRadius);
        v("agentHeight", agentHeight);
        v("agentMaxClimb", agentMaxClimb);
        v("agentMaxSlope", agentMaxSlope);
        v("tileCells", tileCells);
    }
};

}  // namespace engine
