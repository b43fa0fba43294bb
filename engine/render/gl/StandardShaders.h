#pragma once
// The renderer's own shaders, in the GLSL subset of GL 3.3 core and GL ES 3.0 (no #version:
// the platform's prelude comes first).

#include <string_view>

namespace engine::gl::shaders {

inline constexpr std::string_view kSurfaceVertex = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 texcoord;
layout(location = 3) in vec4 vertexColor;
uniform mat4 modelMatrix;
uniform mat3 normalMatrix;
uniform mat4 viewProjection;
uniform vec2 tiling;
out vec3 worldPosition;
out vec3 worldNormal;
out vec2 uv;
out vec4 tint;
#ifdef SHADOWED
uniform mat4 shadowMatrix;
uniform vec3 shadowParams;
out vec3 shadowPosition;  // in the shadow map: x, y in 0..1, depth
#endif
void main() {
    tint = vertexColor;
    vec4 world = modelMatrix * vec4(position, 1.0);
    worldPosition = world.xyz;
    worldNormal = normalMatrix * normal;
#ifdef SHADOWED
    // Pushed out along the normal by about a texel, so a surface never shadows itself.
    vec4 s = shadowMatrix * vec4(world.xyz + normalize(worldNormal) * shadowParams.y, 1.0);
    shadowPosition = s.xyz * 0.5 + 0.5;
#endif
    uv = vec2(texcoord.x, 1.0 - texcoord.y) * tiling;
    gl_Position = viewProjection * world;
}
)";

// Built once per combination of LIT, TEXTURED, FOG and SHADOWED, so no pixel pays for a feature
// it lacks; the light functions (LightShaders.h) come first. Light is added up in linear space,
// tone mapped and written as sRGB; the fog colour is a screen colour, so the fog blends after the
// tone map (the sky's horizon is that same colour).
inline constexpr std::string_view kSurfaceFragment = R"(
in vec3 worldPosition;
in vec3 worldNormal;
in vec2 uv;
in vec4 tint;
uniform vec4 color;
#ifdef TEXTURED
uniform sampler2D mainTexture;
#endif
#ifdef LIT
uniform vec3 towardLight;
uniform vec3 lightColor;
uniform vec3 ambientLight;
uniform vec3 groundAmbientLight;
uniform float exposure;
#endif
#ifdef FOG
uniform vec3 cameraPosition;
uniform vec3 fogColor;
uniform vec2 fogRange;
#endif
out vec4 fragColor;
void main() {
    vec4 base = color * tint;
#ifdef TEXTURED
    base *= texture(mainTexture, uv);
#endif
    vec3 rgb = base.rgb;
#ifdef LIT
    vec3 n = normalize(worldNormal);
    float diffuse = max(dot(n, towardLight), 0.0);
#ifdef SHADOWED
    diffuse *= SunVisibility(shadowPosition);
#endif
    vec3 ambient = mix(groundAmbientLight, ambientLight, n.y * 0.5 + 0.5);
    rgb = ToneMap(rgb * (ambient + lightColor * diffuse) * exposure);
#endif
    rgb = LinearToSrgb(rgb);
#ifdef FOG
    // Per pixel: a large polygon's corners can all lie in the fog while its middle does not.
    float viewDistance = length(worldPosition - cameraPosition);
    float clear = clamp((fogRange.y - viewDistance) / max(fogRange.y - fogRange.x, 0.0001),
                        0.0, 1.0);
    rgb = mix(fogColor, rgb, clear);
#endif
    fragColor = vec4(rgb, base.a);
}
)";

// One triangle that covers the target; no vertex buffers needed.
inline constexpr std::string_view kFullScreenVertex = R"(
out vec2 uv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    uv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr std::string_view kCopyFragment = R"(
in vec2 uv;
uniform sampler2D sourceImage;
out vec4 fragColor;
void main() {
    fragColor = texture(sourceImage, uv);
}
)";

}  // namespace engine::gl::shaders
