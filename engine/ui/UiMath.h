#pragma once
// Small numeric and rectangle helpers shared by the widgets. Rectangles are engine::Rect: x, y
// of the lower-left corner and a size, in whatever space the caller says.

#include <algorithm>
#include <cmath>

#include <glm/vec2.hpp>

#include "engine/platform/Screen.h"

namespace engine::ui {

// Into 0..1; not-a-number counts as 0 so a bad value can never poison a whole subtree.
inline float Clamp01(float value) {
    if (!(value > 0.0f)) {
        return 0.0f;
    }
    return std::min(value, 1.0f);
}

inline bool RectContains(const Rect& r, glm::vec2 p) {
    return p.x >= r.x && p.y >= r.y && p.x < r.x + r.width && p.y < r.y + r.height;
}

// Empty (zero size) when the two do not overlap.
inline Rect RectIntersection(const Rect& a, const Rect& b) {
    const float left = std::max(a.x, b.x);
    const float bottom = std::max(a.y, b.y);
    const float right = std::min(a.x + a.width, b.x + b.width);
    const float top = std::min(a.y + a.height, b.y + b.height);
    return Rect{left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
}

}  // namespace engine::ui
