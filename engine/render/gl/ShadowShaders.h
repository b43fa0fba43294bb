#pragma once
// The shadow map's depth-only shader: positions into the sun's view, no colour.

#include <string_view>

namespace engine::gl::shaders {

inline constexpr std::string_view kShadowVertex = R"(
layout(location = 0) in vec3 position;
uniform mat4 modelViewProjection;
void main() {
    gl_Position = modelViewProjection * vec4(position, 1.0);
}
)";

inline constexpr std::string_view kShadowFragment = R"(
void main() {
}
)";

}  // namespace engine::gl::shaders
