#pragma once
// Shaders of the instanced props: each copy's place, scale, yaw and tint come from the instance
// buffer (attributes 4 and 5), so thousands of copies share one draw. Far copies shrink to
// nothing over the last fifth of their draw distance instead of popping out. The lit variant
// feeds the surface fragment shader (StandardShaders.h); the depth-only one the sun's map.

#include <string_view>

namespace engine::gl::shaders {

inline constexpr std::string_view kInstancedVertex = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 3) in vec4 vertexColor;  // the part's colour
layout(location = 4) in vec4 placement;  // world x, y, z, scale
layout(location = 5) in vec4 variation;  // tint rgb, yaw
uniform mat4 viewProjection;
uniform vec3 cameraPosition;
uniform vec2 fade;  // draw distance, 1 / the length of the shrink
out vec3 worldPosition;
out vec3 worldNormal;
out vec2 uv;
out vec4 tint;
#ifdef SHADOWED
uniform mat4 shadowMatrix;
uniform vec3 shadowParams;
out vec3 shadowPosition;
#endif
void main() {
    float c = cos(variation.w);
    float s = sin(variation.w);
    float size = placement.w * clamp((fade.x - distance(placement.xz, cameraPosition.xz)) *
                                     fade.y, 0.0, 1.0);
    vec3 world = vec3(c * position.x + s * position.z, position.y,
                      c * position.z - s * position.x) * size + placement.xyz;
    worldPosition = world;
    worldNormal = vec3(c * normal.x + s * normal.z, normal.y, c * normal.z - s * normal.x);
    tint = vec4(variation.rgb, 1.0) * vertexColor;
    uv = vec2(0.0);
#ifdef SHADOWED
    vec4 m = shadowMatrix * vec4(world + worldNormal * shadowParams.y, 1.0);
    shadowPosition = m.xyz * 0.5 + 0.5;
#endif
    gl_Position = viewProjection * vec4(world, 1.0);
}
)";

// Shrinks away over the last fifth of the shadow distance from the view's camera.
inline constexpr std::string_view kInstancedShadowVertex = R"(
layout(location = 0) in vec3 position;
layout(location = 4) in vec4 placement;
layout(location = 5) in vec4 variation;
uniform mat4 viewProjection;
uniform vec3 cameraPosition;
uniform vec2 fade;
void main() {
    float c = cos(variation.w);
    float s = sin(variation.w);
    float size = placement.w * clamp((fade.x - distance(placement.xz, cameraPosition.xz)) *
                                     fade.y, 0.0, 1.0);
    vec3 world = vec3(c * position.x + s * position.z, position.y,
                      c * position.z - s * position.x) * size + placement.xyz;
    gl_Position = viewProjection * vec4(world, 1.0);
}
)";

inline constexpr std::string_view kInstancedShadowFragment = R"(
void main() {
}
)";

}  // namespace engine::gl::shaders
