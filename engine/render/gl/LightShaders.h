#pragma once
// GLSL shared by the lit surfaces and the sky: the tone map, the sRGB encoding and the sun's
// shadow lookup (only with SHADOWED). Placed before a fragment shader's own code.

#include <string_view>

namespace engine::gl::shaders {

inline constexpr std::string_view kLightFunctions = R"(
// A fitted filmic curve: keeps mid-tones, rolls the highlights off instead of clipping them.
vec3 ToneMap(vec3 x) {
    return clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
}
vec3 LinearToSrgb(vec3 c) {
    c = clamp(c, 0.0, 1.0);
    return mix(c * 12.92, 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, step(0.0031308, c));
}
#ifdef SHADOWED
uniform sampler2DShadow shadowMap;
uniform vec3 shadowParams;  // one texel in map units, normal offset in metres, depth bias
in vec3 shadowPosition;
// 1 where the sun reaches the point, 0 in full shadow: one lookup that compares and filters
// the four nearest texels. The point was pushed out along its normal by about a texel (in the
// vertex shader), so a surface never shadows itself (no acne) and the small bias here cannot
// lift shadows off their casters.
float SunVisibility(vec3 m) {
    if (m.x <= 0.0 || m.x >= 1.0 || m.y <= 0.0 || m.y >= 1.0 || m.z >= 1.0) {
        return 1.0;
    }
    float lit = texture(shadowMap, vec3(m.xy, m.z - shadowParams.z));
    // Fades out towards the map's edge, so the shadowed area has no visible border.
    vec2 edge = min(m.xy, 1.0 - m.xy);
    return mix(1.0, lit, clamp(min(edge.x, edge.y) * 20.0, 0.0, 1.0));
}
#endif
)";

}  // namespace engine::gl::shaders
