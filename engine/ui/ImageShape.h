#pragma once
// Shapes an image can draw itself as instead of stretching a sprite: a rounded rectangle or an
// ellipse, filled or as an outline. Their edges are worked out for the pixels they land on, so
// they stay one pixel soft at any canvas scale, where a stretched sprite smears its border.

#include <imgui.h>

#include "engine/core/EnumNames.h"

namespace engine::ui {

enum class ImageShape { Sprite, RoundedRect, Ellipse };
ENGINE_ENUM_NAMES(ImageShape, Sprite, RoundedRect, Ellipse)

struct ShapeStyle {
    ImageShape shape = ImageShape::Sprite;
    float cornerRadius = 0.0f;  // screen pixels; RoundedRect only
    float lineWidth = 0.0f;     // screen pixels; 0 fills the shape
};

// Adds the shape spanning `min`..`max` (draw-list pixels) to `list` in `color`, with a one-pixel
// anti-aliased rim. Uses the white pixel of the texture current on the list.
void DrawShape(ImDrawList& list, const ImVec2& min, const ImVec2& max, ImU32 color,
               const ShapeStyle& style);

}  // namespace engine::ui
