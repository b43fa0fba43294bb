#pragma once
// The sky behind the world: a dome from the horizon haze (the fog colour) up to the sky colour,
// the sun's disc and glow towards the light, and a layer of procedural clouds. Drawn as one
// triangle at the far plane after the opaque meshes, so it shades only the pixels they left.

#include <string_view>

namespace engine::gl::shaders {

inline constexpr std::string_view kSkyVertex = R"(
uniform mat4 inverseViewProjection;
out vec3 nearPoint;
out vec3 farPoint;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 n = inverseViewProjection * vec4(corner, -1.0, 1.0);
    vec4 f = inverseViewProjection * vec4(corner, 1.0, 1.0);
    nearPoint = n.xyz / n.w;
    farPoint = f.xyz / f.w;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

inline constexpr std::string_view kSkyFragment = R"(
in vec3 nearPoint;
in vec3 farPoint;
uniform vec3 skyColor;
uniform vec3 fogColor;
uniform vec3 towardLight;
uniform vec3 sunColor;
uniform vec3 cloudColor;
uniform float cloudCover;
out vec4 fragColor;

float Hash(vec2 p) {
    p = fract(p * vec2(123.34, 456.21));
    p += dot(p, p + 45.32);
    return fract(p.x * p.y);
}
float Noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(Hash(i), Hash(i + vec2(1.0, 0.0)), f.x),
               mix(Hash(i + vec2(0.0, 1.0)), Hash(i + vec2(1.0, 1.0)), f.x), f.y);
}

void main() {
    vec3 dir = normalize(farPoint - nearPoint);
    float up = max(dir.y, 0.0);
    // Haze near the horizon, thinning quickly upwards; below it the far fog.
    float height = 1.0 - pow(1.0 - up, 4.0);
    vec3 rgb = mix(fogColor, skyColor, height);
    float toSun = max(dot(dir, towardLight), 0.0);
    float aboveHorizon = smoothstep(0.0, 0.04, dir.y);
    if (cloudCover > 0.0 && dir.y > 0.0) {
        // Clouds on a flat layer overhead: further off they crowd towards the horizon.
        vec2 p = dir.xz / (dir.y + 0.12) * 1.6;
        float n = Noise(p) * 0.65 + Noise(p * 2.7 + 7.1) * 0.35;
        float cover = smoothstep(1.0 - cloudCover, 1.15 - cloudCover * 0.6, n);
        // Lit rims towards the sun, greyer bellies away from it.
        vec3 cloud = cloudColor * mix(0.78, 1.0, n) + sunColor * pow(toSun, 6.0) * 0.15;
        rgb = mix(rgb, cloud, cover * smoothstep(0.0, 0.3, dir.y) * 0.92);
    }
    vec3 glow = sunColor * (pow(toSun, 8.0) * 0.25 + pow(toSun, 120.0) * 0.45);
    float disc = smoothstep(0.99965, 0.99985, toSun);
    rgb += glow * aboveHorizon;
    rgb = mix(rgb, vec3(1.0, 0.98, 0.92), disc * aboveHorizon);
    fragColor = vec4(clamp(rgb, 0.0, 1.0), 1.0);
}
)";

}  // namespace engine::gl::shaders
