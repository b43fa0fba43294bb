#include "framework/services/StatusBar.h"

#include <algorithm>
#include <cmath>

namespace norix {

namespace {

std::uint32_t Channel(float component) {
    return static_cast<std::uint32_t>(std::lround(std::clamp(component, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

std::uint32_t StatusBar::ColorToARGB(const glm::vec4& color) {
    return Channel(color.w) << 24 | Channel(color.x) << 16 | Channel(color.y) << 8 |
           Channel(color.z);
}

void StatusBar::Awake() {
    // Only Android draws a status bar over the game, and the builds of this game carry no
    // Android bridge: on every platform they run on there is nothing to change.
}

}  // namespace norix
