/*
 * Stores the screen's size, at least one pixel each way, and clips a safe area to it.
 */
#include "engine/platform/Screen.h"

#include <algorithm>

namespace engine {

void Screen::SetSize(int width, int height) {
    _width = std::max(width, 1);
    _height = std::max(height, 1);
    _safeArea = Rect{0.0f, 0.0f, static_cast<float>(_width), static_cast<float>(_height)};
}

void Screen::SetSafeArea(Rect area) {
    const float screenWidth = static_cast<float>(_width);
    const float screenHeight = static_cast<float>(_height);
    const float left = std::clamp(area.x, 0.0f, screenWidth);
    const float bottom = std::clamp(area.y, 0.0f, screenHeight);
    // The far edge is clamped no lower than the near one: x 100 with width -50 gives width 0.
    const float right = std::clamp(area.x + area.width, left, screenWidth);
    const float top = std::clamp(area.y + area.height, bottom, screenHeight);
    _safeArea = Rect{left, bottom, right - left, top - bottom};
}

}  // namespace engine
