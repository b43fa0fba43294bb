#include "engine/render/SunShadowFit.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

namespace {
// The spread of a view's corners from its axis, squared, per metre of depth.
float Spread(float fieldOfView, float aspect) {
    const float halfTan = std::tan(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)) * 0.5f);
    return halfTan * halfTan * (1.0f + aspect * aspect);
}
}  // namespace

float SunShadowReach(float distance, float fieldOfView, float aspect) {
    const float reference = Spread(60.0f, 16.0f / 9.0f);
    const float narrowing = std::sqrt(reference / std::max(Spread(fieldOfView, aspect), 1e-6f));
    return distance * std::clamp(narrowing, 1.0f, 4.0f);
}

SunShadowFit FitSunShadow(const SunShadowView& view, const glm::quat& lightRotation,
                          int resolution) {
    // The smallest sphere round the slice of the view from the near plane to the distance.
    const float k = Spread(view.fieldOfView, view.aspect);
    const float n = std::max(view.nearPlane, 0.01f);
    const float f = std::max(view.distance, n + 1.0f);
    const float along = std::min(f, 0.5f * (n + f) * (1.0f + k));
    const float farReach = (f - along) * (f - along) + f * f * k;
    const float nearReach = (along - n) * (along - n) + n * n * k;
    // Whole metres, so the texel size stays the same from frame to frame.
    const float radius = std::ceil(std::sqrt(std::max(farReach, nearReach)));
    const glm::vec3 centre = view.eye + glm::normalize(view.forward) * along;

    // Light space with the same handedness as a camera's view; no translation, so its
    // coordinates are tied to the world and can be snapped to the texel grid.
    const glm::mat4 lightView = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) *
                                glm::mat4_cast(glm::conjugate(glm::normalize(lightRotation)));
    glm::vec3 c = glm::vec3(lightView * glm::vec4(centre, 1.0f));
    const float texel = 2.0f * radius / static_cast<float>(std::max(resolution, 1));
    c.x = std::floor(c.x / texel) * texel;
    c.y = std::floor(c.y / texel) * texel;
    // Casters up to a radius beyond the sphere towards the sun still throw their shadow in.
    const float nearDistance = -c.z - 2.0f * radius;
    const float farDistance = -c.z + radius;
    SunShadowFit fit;
    fit.viewProjection = glm::orthoRH_NO(c.x - radius, c.x + radius, c.y - radius, c.y + radius,
                                         nearDistance, farDistance) *
                         lightView;
    fit.texel = texel;
    fit.depthRange = farDistance - nearDistance;
    return fit;
}

}  // namespace engine
