#pragma once
// The outline pass's shaders, in the GLSL subset of GL 3.3 core and GL ES 3.0 (no #version: the
// platform's prelude comes first). The mask marks the outlined object's silhouette; the band
// paints every pixel outside it that lies within the band's width of it.

#include <string_view>

namespace engine::gl::shaders {

inline constexpr std::string_view kOutlineMaskVertex = R"(
layout(location = 0) in vec3 position;
uniform mat4 modelMatrix;
uniform mat4 viewProjection;
void main() {
    gl_Position = viewProjection * (modelMatrix * vec4(position, 1.0));
}
)";

inline constexpr std::string_view kOutlineMaskFragment = R"(
out vec4 fragColor;
void main() {
    fragColor = vec4(1.0);
}
)";

// Looks for the silhouette on rings of directions out to the band's width; pixels of
// the silhouette itself, and those farther away, are left as they are. Pixel positions are
// highp: a phone screen is taller than mediump counts exactly.
inline constexpr std::string_view kOutlineBandFragment = R"(
uniform sampler2D mask;
uniform highp vec4 area;    // the mask pixels written for this object: x0, y0, x1, y1, inclusive
uniform highp vec2 origin;  // the view's bottom-left corner in the target's pixels
uniform float radius;       // the band's width in pixels
uniform float rings;
uniform vec4 color;
out vec4 fragColor;
const vec2 kDirections[16] = vec2[16](
    vec2(1.0, 0.0), vec2(0.9239, 0.3827), vec2(0.7071, 0.7071), vec2(0.3827, 0.9239),
    vec2(0.0, 1.0), vec2(-0.3827, 0.9239), vec2(-0.7071, 0.7071), vec2(-0.9239, 0.3827),
    vec2(-1.0, 0.0), vec2(-0.9239, -0.3827), vec2(-0.7071, -0.7071), vec2(-0.3827, -0.9239),
    vec2(0.0, -1.0), vec2(0.3827, -0.9239), vec2(0.7071, -0.7071), vec2(0.9239, -0.3827));
bool Inside(highp vec2 p) {
    return texelFetch(mask, ivec2(clamp(floor(p), area.xy, area.zw)), 0).r > 0.5;
}
void main() {
    highp vec2 p = gl_FragCoord.xy - origin;
    if (Inside(p)) {
        discard;
    }
    int count = int(rings);
    // Eight directions close a band up to two and a half pixels wide; sixteen a wider one.
    int step = radius <= 2.5 ? 2 : 1;
    for (int ring = 1; ring <= count; ++ring) {
        float r = radius * float(ring) / rings;
        for (int i = 0; i < 16; i += step) {
            if (Inside(p + r * kDirections[i])) {
                fragColor = color;
                return;
            }
        }
    }
    discard;
}
)";

}  // namespace engine::gl::shaders
