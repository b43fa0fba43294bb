#pragma once
// The answer of a navigation mesh look-up: the point found on the mesh and how far it is from
// the point asked about.

#include <limits>

#include <glm/vec3.hpp>

namespace engine {

struct NavMeshHit {
    glm::vec3 position{0.0f};
    float distance = std::numeric_limits<float>::infinity();
    bool hit = false;
};

}  // namespace engine
