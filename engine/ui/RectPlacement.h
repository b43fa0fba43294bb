#pragma once
// Where one UI rectangle sits in its canvas: its rectangle around its own pivot in its own
// units, and how those units map into canvas units (no rotation: UI rectangles stay upright).

#include <glm/vec2.hpp>

#include "engine/platform/Screen.h"

namespace engine::ui {

struct RectPlacement {
    Rect rect;                     // around the pivot, in local units (RectTransform::GetRect)
    glm::vec2 origin{0.0f, 0.0f};  // the pivot, in canvas units
    glm::vec2 scale{1.0f, 1.0f};   // canvas units per local unit

    glm::vec2 ToCanvas(glm::vec2 local) const { return origin + scale * local; }
    glm::vec2 FromCanvas(glm::vec2 canvas) const { return (canvas - origin) / scale; }
};

}  // namespace engine::ui
