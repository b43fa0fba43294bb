#include "engine/ui/ImageShape.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {

constexpr float kPi = 3.14159265358979f;

// Enough corners that the chord strays at most a quarter pixel from the true curve.
int EllipseSegments(float radius) {
    const float step = 2.0f * std::acos(std::max(0.0f, 1.0f - 0.25f / std::max(radius, 0.5f)));
    return std::clamp(static_cast<int>(std::ceil(2.0f * kPi / step)), 12, 256);
}

void EllipsePath(ImDrawList& list, const ImVec2& center, float rx, float ry) {
    const int segments = EllipseSegments(std::max(rx, ry));
    for (int i = 0; i < segments; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        list.PathLineTo(ImVec2(center.x + rx * std::cos(a), center.y + ry * std::sin(a)));
    }
}

}  // namespace

void DrawShape(ImDrawList& list, const ImVec2& min, const ImVec2& max, ImU32 color,
               const ShapeStyle& style) {
    const float width = max.x - min.x;
    const float height = max.y - min.y;
    if (width <= 0.0f || height <= 0.0f) {
        return;
    }
    // The draw list leaves anti-aliasing off for the plain rectangles of everything else.
    const ImDrawListFlags saved = list.Flags;
    list.Flags |= ImDrawListFlags_AntiAliasedFill | ImDrawListFlags_AntiAliasedLines;
    list.Flags &= ~ImDrawListFlags_AntiAliasedLinesUseTex;
    const float line = std::min(style.lineWidth, 0.5f * std::min(width, height));
    // An outline is stroked along its middle, half a line inside the shape's edge.
    const float inset = line > 0.0f ? 0.5f * line : 0.0f;
    const ImVec2 a(min.x + inset, min.y + inset);
    const ImVec2 b(max.x - inset, max.y - inset);
    if (style.shape == ImageShape::Ellipse) {
        const ImVec2 center(0.5f * (min.x + max.x), 0.5f * (min.y + max.y));
        EllipsePath(list, center, 0.5f * (b.x - a.x), 0.5f * (b.y - a.y));
        if (line > 0.0f) {
            list.PathStroke(color, ImDrawFlags_Closed, line);
        } else {
            list.PathFillConvex(color);
        }
    } else {
        const float radius =
            std::clamp(style.cornerRadius - inset, 0.0f, 0.5f * std::min(b.x - a.x, b.y - a.y));
        if (line > 0.0f) {
            list.AddRect(a, b, color, radius, 0, line);
        } else {
            list.AddRectFilled(a, b, color, radius);
        }
    }
    list.Flags = saved;
}

}  // namespace engine::ui
