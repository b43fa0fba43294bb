#pragma once
// Where the sun's shadow map lies: an orthographic box along the light that holds the sphere
// around the camera's view up to the shadow distance. The sphere does not change as the camera
// turns, and its centre is moved in whole texels of the map, so shadow edges stand still while
// the camera moves instead of crawling.

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

struct SunShadowView {
    glm::vec3 eye{0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    float fieldOfView = 60.0f;  // vertical, degrees
    float aspect = 1.0f;
    float nearPlane = 0.3f;
    float distance = 150.0f;  // how far from the camera shadows fall
};

struct SunShadowFit {
    glm::mat4 viewProjection{1.0f};  // world to the map's clip space
    float texel = 0.0f;              // one texel's width in metres
    float depthRange = 1.0f;         // metres from the map's near to far plane
};

// How far shadows reach in a view: `distance` in a 60 degree 16:9 view, farther in a narrower
// one (up to four times), whose fitted sphere at that reach is no larger, so the map's texels
// stay as fine.
float SunShadowReach(float distance, float fieldOfView, float aspect);

// `lightRotation` turns +z into the direction the light shines.
SunShadowFit FitSunShadow(const SunShadowView& view, const glm::quat& lightRotation,
                          int resolution);

}  // namespace engine
