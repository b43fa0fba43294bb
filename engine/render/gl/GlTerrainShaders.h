#pragma once
// The terrain's shaders: four tiling ground textures blended by the splat map (the far ring by
// slope and height alone), broken up over tens of metres by a texture's own small mip level so
// the tiling does not show, lit and fogged like every other surface.

#include <string_view>

namespace engine::gl::shaders {

inline constexpr std::string_view kTerrainVertex = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
uniform mat4 modelMatrix;
uniform mat4 viewProjection;
out vec3 worldPosition;
out vec3 worldNormal;
void main() {
    vec4 world = modelMatrix * vec4(position, 1.0);
    worldPosition = world.xyz;
    worldNormal = normal;
    gl_Position = viewProjection * world;
}
)";

// Five bilinear reads a pixel (a software rasteriser pays dearly for each): the splat weights
// and the four layers (grass, dirt, rock, gravel for the road). Dry grass is the green one
// tinted; the broad noise is a few sines.
inline constexpr std::string_view kTerrainFragment = R"(
in vec3 worldPosition;
in vec3 worldNormal;
uniform sampler2D splatMap;
uniform sampler2D grassMap;
uniform sampler2D dirtMap;
uniform sampler2D rockMap;
uniform sampler2D roadMap;
uniform vec3 splatOrigin;  // west, north, 1 / size of the splat square
uniform float farRing;     // 1: no splat map, weights from slope and height
uniform vec3 terrainOrigin;
uniform vec3 towardLight;
uniform vec3 lightColor;
uniform vec3 ambientLight;
uniform vec3 cameraPosition;
uniform vec3 fogColor;
uniform vec2 fogRange;
out vec4 fragColor;
void main() {
    vec3 n = normalize(worldNormal);
    vec2 p = worldPosition.xz - terrainOrigin.xz;
    float height = worldPosition.y - terrainOrigin.y;
    // Smooth variation over tens of metres, at odd angles so it never lines up with the tiles.
    vec2 q = vec2(p.x * 0.8 + p.y * 0.6, p.y * 0.8 - p.x * 0.6);
    float noise = clamp(0.5 + 0.35 * sin(q.x * 0.041 + 1.7 * sin(q.y * 0.023)) +
                        0.25 * sin(p.y * 0.067 + 0.9), 0.0, 1.0);
    float noise2 = clamp(0.5 + 0.4 * sin(q.y * 0.053 + 1.3 * sin(p.x * 0.031)), 0.0, 1.0);
    vec4 w;
    if (farRing > 0.5) {
        float rock = clamp(smoothstep(0.86, 0.7, n.y) + smoothstep(90.0, 170.0, height), 0.0, 1.0);
        w = vec4(0.0, 0.25 * (1.0 - rock) * noise2, rock, 0.0);
        w.a = max(1.0 - w.g - w.b, 0.0);
    } else {
        vec2 st = vec2(p.x - splatOrigin.x, splatOrigin.y - p.y) * splatOrigin.z;
        w = texture(splatMap, clamp(st, vec2(0.0005), vec2(0.9995)));
    }
    float distanceToEye = length(worldPosition - cameraPosition);
    // The broad noise bends the tile grid a little, so rows of repeats do not line up.
    vec2 warp = vec2(noise - 0.5, noise2 - 0.5) * 0.9;
    vec3 green = texture(grassMap, p * 0.29 + warp).rgb;
    // Past a few tiles the repeats would line up into a checker: fade toward the tile's mean
    // (its 2 x 2 mip, a cheap read).
    green = mix(green, textureLod(grassMap, vec2(0.25), 8.0).rgb,
                0.75 * smoothstep(12.0, 70.0, distanceToEye));
    float dry = clamp(noise * 0.9 - 0.25 + 0.015 * height, 0.0, 0.7);
    vec3 grass = mix(green, vec3(dot(green, vec3(0.45, 0.45, 0.1))) * vec3(1.2, 1.08, 0.7), dry);
    vec3 dirt = texture(dirtMap, p * 0.31 - warp).rgb;
    vec3 rock = texture(rockMap, p * 0.13).rgb;
    vec3 road = texture(roadMap, p * 0.37).rgb * vec3(0.62, 0.62, 0.64);
    vec3 base = w.r * road + w.g * dirt + w.b * rock + w.a * grass;
    // The tiles are authored dark; sunlit ground reads lighter.
    base *= 1.2 + 0.3 * noise2;
    float diffuse = max(dot(n, towardLight), 0.0);
    vec3 rgb = base * (ambientLight + lightColor * diffuse);
    float clear = clamp((fogRange.y - distanceToEye) / max(fogRange.y - fogRange.x, 0.0001),
                        0.0, 1.0);
    // Fog is blended after the tone map, in screen colours, as on the surfaces and the sky.
    rgb = mix(fogColor, LinearToSrgb(ToneMap(rgb)), clear);
    fragColor = vec4(rgb, 1.0);
}
)";

}  // namespace engine::gl::shaders
