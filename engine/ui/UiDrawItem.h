#pragma once
// One graphic as the canvas layout found it this frame, and what drawing it needs. Screen
// positions here are pixels from the bottom-left; the draw list wants them from the top-left.

#include <cstdint>

#include <imgui.h>
#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/platform/Screen.h"
#include "engine/ui/RectPlacement.h"

namespace engine {
class ITextureProvider;
}

namespace engine::ui {

class Graphic;

struct UiDrawItem {
    Ref<Graphic> graphic;           // weak: hits may be asked for after it is gone
    RectPlacement placement;        // in its canvas
    Rect screenRect;                // pixels, origin bottom-left
    Rect clip;                      // pixels, origin bottom-left (masks, camera viewport)
    glm::vec2 screenOrigin{0.0f};   // the pivot on screen
    glm::vec2 pixelsPerUnit{1.0f};  // screen pixels per local unit, per axis
    float alpha = 1.0f;             // product of the canvas groups above
    bool raycastable = false;       // a raycast target whose canvas groups block raycasts
    bool interactable = true;       // its canvas groups allow interaction
};

struct UiDrawContext {
    ImDrawList* drawList = nullptr;
    float screenHeight = 0.0f;
    ITextureProvider* textures = nullptr;
    std::uint32_t textureGeneration = 0;
    ImTextureID fontTexture = nullptr;

    // A local point of `item` (around its pivot, y up) in draw-list pixels.
    static ImVec2 ToDrawList(const UiDrawItem& item, glm::vec2 local, float screenHeight) {
        const glm::vec2 p = item.screenOrigin + local * item.pixelsPerUnit;
        return ImVec2(p.x, screenHeight - p.y);
    }
    ImVec2 ToDrawList(glm::vec2 screenPoint) const {
        return ImVec2(screenPoint.x, screenHeight - screenPoint.y);
    }
};

// Colour as the draw list wants it, with the item's alpha folded in.
inline ImU32 PackColor(float r, float g, float b, float a) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(r, g, b, a));
}

}  // namespace engine::ui
