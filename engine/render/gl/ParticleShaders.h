#pragma once
// The particle pass's shaders, in the GLSL subset of GL 3.3 core and GL ES 3.0 (no #version:
// the platform's prelude comes first). One quad per particle, facing the camera, sized,
// turned and coloured by its place in its life on the GPU; the CPU sends only position, birth
// size, life fraction and angle.

#include <string_view>

namespace engine::gl::shaders {

inline constexpr std::string_view kParticleVertex = R"(
layout(location = 0) in vec2 corner;      // -0.5 .. 0.5
layout(location = 1) in vec4 centreSize;  // world position, size at birth
layout(location = 2) in vec2 lifeAngle;   // life fraction 0..1, angle in radians
uniform mat4 viewProjection;
uniform vec3 cameraPosition;
uniform vec3 cameraRight;
uniform vec3 cameraUp;
uniform vec4 startColor;
uniform vec4 midColor;
uniform vec4 endColor;
uniform vec3 shape;  // mid time, fade-in, end size (times the birth size)
uniform vec2 fogRange;
out vec2 uv;
out vec4 tint;
out float clear;
void main() {
    float t = lifeAngle.x;
    float size = centreSize.w * mix(1.0, shape.z, t);
    float c = cos(lifeAngle.y);
    float s = sin(lifeAngle.y);
    vec2 r = vec2(c * corner.x - s * corner.y, s * corner.x + c * corner.y) * size;
    vec3 world = centreSize.xyz + cameraRight * r.x + cameraUp * r.y;
    uv = corner + 0.5;
    vec4 colour = t < shape.x ? mix(startColor, midColor, t / max(shape.x, 0.0001))
                              : mix(midColor, endColor, (t - shape.x) / max(1.0 - shape.x, 0.0001));
    if (shape.y > 0.0) {
        colour.a *= clamp(t / shape.y, 0.0, 1.0);
    }
    tint = colour;
    float distance = length(centreSize.xyz - cameraPosition);
    clear = fogRange.y > fogRange.x
                ? clamp((fogRange.y - distance) / (fogRange.y - fogRange.x), 0.0, 1.0)
                : 1.0;
    gl_Position = viewProjection * vec4(world, 1.0);
}
)";

// Alpha blending fades toward the fog's colour; additive light fades to nothing in the fog.
inline constexpr std::string_view kParticleFragment = R"(
in vec2 uv;
in vec4 tint;
in float clear;
uniform sampler2D particleTexture;
uniform vec3 fogColor;
uniform float additive;
out vec4 fragColor;
void main() {
    vec4 c = tint * texture(particleTexture, uv);
    if (additive > 0.5) {
        fragColor = vec4(c.rgb * clear, c.a);
    } else {
        fragColor = vec4(mix(fogColor, c.rgb, clear), c.a);
    }
}
)";

}  // namespace engine::gl::shaders
