#pragma once
// The six planes of a camera's view volume, read off a view-projection matrix (GL clip space),
// for skipping objects that cannot be seen.

#include <array>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

class Frustum {
public:
    explicit Frustum(const glm::mat4& viewProjection) {
        const glm::mat4 m = glm::transpose(viewProjection);  // rows as columns
        _planes = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
        for (glm::vec4& plane : _planes) {
            plane /= glm::length(glm::vec3(plane));
        }
    }

    // False only when the sphere lies wholly outside one plane.
    bool IntersectsSphere(const glm::vec3& centre, float radius) const {
        for (const glm::vec4& plane : _planes) {
            if (glm::dot(glm::vec3(plane), centre) + plane.w < -radius) {
                return false;
            }
        }
        return true;
    }

private:
    std::array<glm::vec4, 6> _planes{};
};

}  // namespace engine
