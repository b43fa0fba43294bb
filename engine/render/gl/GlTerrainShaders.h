#pragma once
// The terrain's shaders: four tiling ground textures blended by the splat map (the far ring by
// slope and height alone), broken up over tens of metres by a broad noise so the tiling does not
// show, lit, shadowed and fogged like every other surface. Built in variants: DETAILED reads the
// four tiles (near chunks), without it the layers are their mean colours (chunks past the
// detail reach, where the tiles fade out anyway; only the dirt's grit is still read);
// SHADOWED looks the sun's shadow up.

#include <string_view>

namespace engine::gl::shaders {

// Everything that changes slowly over the ground is worked out per vertex: the noise (a few
// sines over tens of metres), the sun's angle, the fog, the fade of the tiles with distance
// and the far ring's weights. A software rasteriser pays per pixel, and the ground covers most.
inline constexpr std::string_view kTerrainVertex = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
uniform mat4 modelMatrix;
uniform mat4 viewProjection;
uniform vec3 terrainOrigin;
uniform vec3 cameraPosition;
uniform vec3 towardLight;
uniform vec2 fogRange;
uniform float detailReach;  // metres: the tiles have faded into their mean colours by here
// Few outputs: the rasteriser sets each up for every triangle.
out vec4 ground;  // position on the ground, the far ring's dirt and rock weights
out vec4 shade;   // the sun's angle, brightness, dryness, clear of fog
out vec4 detail;  // how far the grass and the other tiles have faded, the tile warp
#ifdef SHADOWED
uniform mat4 shadowMatrix;
uniform vec3 shadowParams;
out vec3 shadowPosition;
#endif
void main() {
    vec4 world = modelMatrix * vec4(position, 1.0);
    vec3 n = normalize(normal);
    vec2 p = world.xz - terrainOrigin.xz;
    float height = world.y - terrainOrigin.y;
    // Smooth variation over tens of metres, at odd angles so it never lines up with the tiles.
    vec2 q = vec2(p.x * 0.8 + p.y * 0.6, p.y * 0.8 - p.x * 0.6);
    float noise = clamp(0.5 + 0.35 * sin(q.x * 0.041 + 1.7 * sin(q.y * 0.023)) +
                        0.25 * sin(p.y * 0.067 + 0.9), 0.0, 1.0);
    float noise2 = clamp(0.5 + 0.4 * sin(q.y * 0.053 + 1.3 * sin(p.x * 0.031)), 0.0, 1.0);
    float rock = clamp(smoothstep(0.86, 0.7, n.y) + smoothstep(90.0, 170.0, height), 0.0, 1.0);
    ground = vec4(p, 0.25 * (1.0 - rock) * noise2, rock);
    float distanceToEye = length(world.xyz - cameraPosition);
    float dry = clamp(noise * 0.9 - 0.25 + 0.015 * height, 0.0, 0.7);
    float clear = clamp((fogRange.y - distanceToEye) / max(fogRange.y - fogRange.x, 0.0001),
                        0.0, 1.0);
    // The tiles are authored dark; sunlit ground reads a little lighter, unevenly.
    shade = vec4(max(dot(n, towardLight), 0.0), 1.1 + 0.25 * noise2, dry, clear);
    // Past a few tiles the repeats would line up into a checker: the grass fades toward its
    // mean early, every tile has become its mean at the detail reach.
    float gone = smoothstep(0.6 * detailReach, detailReach, distanceToEye);
    // The broad noise bends the tile grid a little, so rows of repeats do not line up; by the
    // detail reach the bend is gone, as the far chunks have none.
    detail = vec4(max(0.75 * smoothstep(12.0, 70.0, distanceToEye), gone), gone,
                  vec2(noise - 0.5, noise2 - 0.5) * (0.9 * (1.0 - gone)));
#ifdef SHADOWED
    // Pushed out along the normal by about a texel, so the ground never shadows itself.
    vec4 s = shadowMatrix * vec4(world.xyz + n * shadowParams.y, 1.0);
    shadowPosition = s.xyz * 0.5 + 0.5;
#endif
    gl_Position = viewProjection * world;
}
)";

// Five reads a pixel with DETAILED (the splat weights and the four tiles: grass, dirt, rock,
// gravel for the road), two without (the splat and the dirt), and the shadow test with SHADOWED.
// The tiles are read as plain numbers and turned from sRGB to linear after filtering, a cheap curve
// instead of a decode of every texel. Dry grass is the green one tinted.
inline constexpr std::string_view kTerrainFragment = R"(
in vec4 ground;
in vec4 shade;
in vec4 detail;
uniform sampler2D splatMap;
uniform sampler2D grassMap;
uniform sampler2D dirtMap;
uniform sampler2D rockMap;
uniform sampler2D roadMap;
uniform vec3 meanGrass;  // the layers' mean colours, linear
uniform vec3 meanRock;
uniform vec3 meanRoad;
uniform vec3 splatOrigin;  // west, north, 1 / size of the splat square
uniform float farRing;     // 1: no splat map, weights from slope and height
uniform vec3 lightColor;
uniform vec3 ambientLight;
uniform vec3 fogColor;
out vec4 fragColor;
vec3 SrgbToLinear(vec3 c) {
    return c * (c * (c * 0.305306011 + 0.682171111) + 0.012522878);
}
void main() {
    vec2 p = ground.xy;
    vec4 w;
    if (farRing > 0.5) {
        w = vec4(0.0, ground.z, ground.w, max(1.0 - ground.z - ground.w, 0.0));
    } else {
        vec2 st = vec2(p.x - splatOrigin.x, splatOrigin.y - p.y) * splatOrigin.z;
        w = texture(splatMap, clamp(st, vec2(0.0005), vec2(0.9995)));
    }
#ifdef DETAILED
    vec2 warp = detail.zw;
    vec3 green = mix(SrgbToLinear(texture(grassMap, p * 0.29 + warp).rgb), meanGrass, detail.x);
    vec3 dirt = SrgbToLinear(texture(dirtMap, p * 0.31 - warp).rgb);
    vec3 rock = mix(SrgbToLinear(texture(rockMap, p * 0.13).rgb), meanRock, detail.y);
    vec3 road = mix(SrgbToLinear(texture(roadMap, p * 0.37).rgb), meanRoad, detail.y);
#else
    vec3 green = meanGrass;
    // The dirt's grit still shows from afar; the other tiles have become their means. Without
    // the bend the linker drops `detail`: one output less to set up per triangle.
    vec3 dirt = SrgbToLinear(texture(dirtMap, p * 0.31).rgb);
    vec3 rock = meanRock;
    vec3 road = meanRoad;
#endif
    float dry = shade.z;
    vec3 grass = mix(green, vec3(dot(green, vec3(0.45, 0.45, 0.1))) * vec3(1.2, 1.08, 0.7), dry);
    vec3 base = w.r * road * vec3(0.62, 0.62, 0.64) + w.g * dirt + w.b * rock + w.a * grass;
    // A little less saturated than the tiles: the meadow reads as grass, not paint.
    base = mix(vec3(dot(base, vec3(0.3, 0.59, 0.11))), base, 0.85) * shade.y;
    float sun = 1.0;
#ifdef SHADOWED
    sun = SunVisibility(shadowPosition);
#endif
    vec3 rgb = base * (ambientLight + lightColor * (shade.x * sun));
    // Fog is blended after the tone map, in screen colours, as on the surfaces and the sky.
    rgb = mix(fogColor, LinearToSrgb(ToneMap(rgb)), shade.w);
    fragColor = vec4(rgb, 1.0);
}
)";

}  // namespace engine::gl::shaders
