#pragma once
// Look-ups on the navigation mesh of the loaded scene, for game code that places things on it
// (spawn points, routes). Every call answers "nothing found" while no mesh is baked.

#include <glm/vec3.hpp>

#include "engine/navigation/NavMeshHit.h"

namespace engine {

class NavMesh {
public:
    NavMesh() = delete;

    static bool IsBaked();
    // The mesh point nearest `source` no farther than `maxDistance`.
    static bool SamplePosition(const glm::vec3& source, NavMeshHit& hit, float maxDistance);
    // The mesh point nearest `source`, however far.
    static bool FindClosestPoint(const glm::vec3& source, NavMeshHit& hit);
};

}  // namespace engine
