#pragma once
// The terrain's shaders: four tiling ground textures blended by the splat map (the far ring by
// slope and height alone), broken up over tens of metres by the textures' own smallest mip
// levels so the tiling does not show, lit and fogged like every other surface.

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

inline constexpr std::string_view kTerrainFragment = R"(
in vec3 worldPosition;
in vec3 worldNormal;
uniform sampler2D splatMap;
uniform sampler2D grassMap;
uniform sampler2D dryGrassMap;
uniform sampler2D dirtMap;
uniform sampler2D rockMap;
uniform sampler2D roadMap;
uniform sampler2D rockNormalMap;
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
    // Smooth noise over tens of metres: a texture's 16 x 16 mip read at a large scale.
    vec3 broad = textureLod(dryGrassMap, p * 0.0061 + vec2(0.31, 0.17), 5.0).rgb;
    vec3 broad2 = textureLod(dirtMap, p * 0.021 + vec2(0.7, 0.2), 4.0).rgb;
    float noise = clamp((dot(broad, vec3(0.333)) - 0.25) * 4.0, 0.0, 1.0);
    float noise2 = clamp((dot(broad2, vec3(0.333)) - 0.3) * 3.0, 0.0, 1.0);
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
    vec3 grass = mix(texture(grassMap, p * 0.29).rgb, texture(dryGrassMap, p * 0.23).rgb,
                     clamp(noise * 1.3 - 0.2 + 0.02 * height, 0.0, 1.0));
    vec3 dirt = texture(dirtMap, p * 0.31).rgb;
    vec3 rockUv = vec3(p * 0.13, 0.0);
    vec3 rock = texture(rockMap, rockUv.xy).rgb;
    vec3 road = texture(roadMap, p * 0.37).rgb * vec3(0.62, 0.62, 0.64);
    vec3 base = w.r * road + w.g * dirt + w.b * rock + w.a * grass;
    // The tiles are authored dark; sunlit ground reads lighter.
    base *= 1.2 + 0.3 * noise2;
    // The rock's normal map, only near the eye where it shows.
    if (w.b > 0.05 && distanceToEye < 120.0) {
        vec3 bump = texture(rockNormalMap, rockUv.xy).rgb * 2.0 - 1.0;
        vec3 tangent = normalize(vec3(1.0, 0.0, 0.0) - n * n.x);
        vec3 bitangent = cross(tangent, n);
        n = normalize(mix(n, tangent * bump.x - bitangent * bump.y + n * bump.z,
                          w.b * (1.0 - distanceToEye / 120.0)));
    }
    float diffuse = max(dot(n, towardLight), 0.0);
    vec3 rgb = base * (ambientLight + lightColor * diffuse);
    float clear = clamp((fogRange.y - distanceToEye) / max(fogRange.y - fogRange.x, 0.0001),
                        0.0, 1.0);
    rgb = mix(fogColor, rgb, clear);
    fragColor = vec4(rgb, 1.0);
}
)";

}  // namespace engine::gl::shaders
